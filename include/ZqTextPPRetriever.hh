#ifndef ZQ_TEXT_PP_RETRIEVER_HH
#define ZQ_TEXT_PP_RETRIEVER_HH

#include <memory>

#include "ZqVParticlePropertyRetriever.hh"

class ZqParticleDefinition;

/// Reads the text property files of ZqTextPPReporter back from a base
/// directory and applies changed masses, widths, charges, lifetimes and
/// branching ratios to the catalogue.
///
/// A file is applied only when its particle name, PDG encoding and quantum
/// numbers match the particle's and its mass, width, charge and lifetime are
/// readable numbers (a value that overflows when converted from GeV or
/// seconds to the toolkit's MeV or nanoseconds is not); otherwise one line on Zqcout, beginning
/// "ZqTextPPRetriever::ModifyPropertyTable:", names the fault and the
/// particle, and the particle's values stay as they were. Changed
/// values go through the particle's property record and
/// ZqParticlePropertyTable::SetParticleProperty(); branching ratios are
/// written into the decay channels in place.
///
/// Only regular files in the base directory are read: a link, a directory, a
/// pipe or a device at a particle file's place is passed over like a missing
/// file, without blocking. Nothing throws on bad input.
class ZQPARTUTILS_API ZqTextPPRetriever : public ZqVParticlePropertyRetriever {
 public:
  ZqTextPPRetriever();
  ~ZqTextPPRetriever() override;

  /// Tries the file of every particle of the catalogue, in its dictionary
  /// order. `option`: the base directory as its first token. Particles
  /// without a readable file are passed over silently. Walks the catalogue's
  /// one shared walk, so no other walk may run during it.
  void Retrieve(const ZqString& option) override;

  /// Stores the option's first token as the base directory, with a "/"
  /// appended when it is not empty and does not end in one.
  void SparseOption(const ZqString& option);
  /// Reads the particle's file from the base directory and applies it.
  /// @return true when the file matched the particle and was applied.
  bool ModifyPropertyTable(const ZqParticleDefinition* definition);

  /// Empty, or ending in "/".
  const ZqString& GetBaseDirectory() const { return baseDirectory; }

 private:
  ZqString baseDirectory;
  // What reading needs from one file to the next, none of it part of the
  // interface.
  struct Workspace;
  std::unique_ptr<Workspace> workspace;
};

#endif
