#ifndef ZQ_TEXT_PP_RETRIEVER_HH
#define ZQ_TEXT_PP_RETRIEVER_HH

#include <memory>

#include "ZqVParticlePropertyRetriever.hh"

class ZqParticleDefinition;

// Reads the text property files of ZqTextPPReporter back from a base
// directory and applies changed masses, widths, charges, lifetimes and
// branching ratios to the catalogue.
//
// Only regular files in the base directory are read: a link, a directory, a
// pipe or a device at a particle file's place is passed over like a missing
// file, without blocking.
class ZQPARTUTILS_API ZqTextPPRetriever : public ZqVParticlePropertyRetriever {
 public:
  ZqTextPPRetriever();
  ~ZqTextPPRetriever() override;

  // Option: the base directory (first token). Every particle of the catalogue
  // is tried; particles without a readable file are passed over.
  void Retrieve(const ZqString& option) override;

  void SparseOption(const ZqString& option);
  // True when the particle's file matched the particle and was applied.
  bool ModifyPropertyTable(const ZqParticleDefinition* definition);

  const ZqString& GetBaseDirectory() const { return baseDirectory; }

 private:
  ZqString baseDirectory;
  // What reading needs from one file to the next, none of it part of the
  // interface.
  struct Workspace;
  std::unique_ptr<Workspace> workspace;
};

#endif
