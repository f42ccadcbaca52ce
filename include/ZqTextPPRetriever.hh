#ifndef ZQ_TEXT_PP_RETRIEVER_HH
#define ZQ_TEXT_PP_RETRIEVER_HH

#include <fstream>

#include "ZqVParticlePropertyRetriever.hh"

class ZqParticleDefinition;

// Reads the text property files of ZqTextPPReporter back from a base
// directory and applies changed masses, widths, charges, lifetimes and
// branching ratios to the catalogue.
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
  // Kept between files so that reading a file costs no allocation; holds
  // only the unread part of the file being read.
  std::string readBuffer;
  // The stream of the file being read; open only inside ModifyPropertyTable.
  std::ifstream file;
};

#endif
