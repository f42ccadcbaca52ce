#ifndef ZQ_TEXT_PP_REPORTER_HH
#define ZQ_TEXT_PP_REPORTER_HH

#include <memory>
#include <vector>

#include "ZqParticleFiles.hh"
#include "ZqVParticlePropertyReporter.hh"

class ZqParticleDefinition;

/// Writes one editable text property file per listed particle into the base
/// directory named by the option; ZqTextPPRetriever reads them back.
///
/// A particle's file is the base directory followed by its name and ".txt"
/// ("jpsi.txt" for "J/psi"; see ZqParticleFiles). It shows the particle's
/// name, PDG encoding and quantum numbers, its mass and width in GeV, its
/// charge in units of the positron charge, its lifetime in seconds and its
/// decay channels with their branching ratios. Every value comes from the
/// particle in the catalogue, none from the listed record.
///
/// Every file is replaced whole or not at all: it is written to a temporary
/// file beside it and renamed over the old one when complete, so a failed
/// write leaves the old file as it was, and a link at the file's place is
/// replaced, never written through. Nothing throws on bad input and nothing
/// is written on Zqcout.
class ZQPARTUTILS_API ZqTextPPReporter : public ZqVParticlePropertyReporter {
 public:
  ZqTextPPReporter();
  ~ZqTextPPReporter() override;

  /// Writes the file of every listed record's particle, in list order.
  /// `option`: the base directory as its first token (empty: the working
  /// directory). A record whose particle the catalogue no longer holds gets
  /// no file. Files that cannot be written are passed over without a message;
  /// GetUnwrittenFiles() names them.
  void Print(const ZqString& option) override;

  /// Stores the option's first token as the base directory, with a "/"
  /// appended when it is not empty and does not end in one.
  void SparseOption(const ZqString& option);
  /// Writes the file of one particle of the catalogue into the base directory
  /// as it stands.
  void GeneratePropertyTable(const ZqParticleDefinition* definition);

  /// Empty, or ending in "/".
  const ZqString& GetBaseDirectory() const { return baseDirectory; }
  /// The paths that the last Print() should have written but could not: the
  /// file could not be written, or the particle's name would have placed it
  /// outside the base directory. Valid until the next Print().
  const std::vector<ZqString>& GetUnwrittenFiles() const;
  /// The same files, in the same order, each with the reason.
  const std::vector<ZqParticleFiles::UnwrittenFile>& GetUnwrittenFileReasons() const;

 private:
  ZqString baseDirectory;
  // What writing needs from one file to the next, none of it part of the
  // interface.
  struct Workspace;
  std::unique_ptr<Workspace> workspace;
};

#endif
