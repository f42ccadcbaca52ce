#ifndef ZQ_TEXT_PP_REPORTER_HH
#define ZQ_TEXT_PP_REPORTER_HH

#include <memory>
#include <vector>

#include "ZqParticleFiles.hh"
#include "ZqVParticlePropertyReporter.hh"

class ZqParticleDefinition;

// Writes one editable text property file per listed particle into the base
// directory named by the option; ZqTextPPRetriever reads them back.
//
// Every file is replaced whole or not at all: it is written to a temporary
// file beside it and renamed over the old one when complete, so a failed
// write leaves the old file as it was, and a link at the file's place is
// replaced, never written through.
class ZQPARTUTILS_API ZqTextPPReporter : public ZqVParticlePropertyReporter {
 public:
  ZqTextPPReporter();
  ~ZqTextPPReporter() override;

  // Option: the base directory (first token). Files that cannot be written
  // are passed over without a message; GetUnwrittenFiles() names them.
  void Print(const ZqString& option) override;

  void SparseOption(const ZqString& option);
  void GeneratePropertyTable(const ZqParticleDefinition* definition);

  const ZqString& GetBaseDirectory() const { return baseDirectory; }
  // The paths that the last Print should have written but could not: the
  // file could not be written, or the particle's name would have placed it
  // outside the base directory.
  const std::vector<ZqString>& GetUnwrittenFiles() const;
  // The same files, in the same order, each with the reason.
  const std::vector<ZqParticleFiles::UnwrittenFile>& GetUnwrittenFileReasons() const;

 private:
  ZqString baseDirectory;
  // What writing needs from one file to the next, none of it part of the
  // interface.
  struct Workspace;
  std::unique_ptr<Workspace> workspace;
};

#endif
