#ifndef ZQ_TEXT_PP_RETRIEVER_HH
#define ZQ_TEXT_PP_RETRIEVER_HH

#include <optional>
#include <unordered_set>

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
  // Only a regular file can be a property file: a directory reads as
  // nothing, a device such as /dev/zero as one endless token, and opening a
  // named pipe waits for a writer.
  bool IsRegularFile(const ZqString& particleName, const ZqString& path) const;
  // One listing of the base directory per Retrieve tells which files are
  // regular, in place of one status query per particle.
  void ListRegularFiles();

  ZqString baseDirectory;
  // The regular files of the base directory while Retrieve runs; empty
  // otherwise, or when the directory cannot be listed.
  std::optional<std::unordered_set<ZqString>> regularFiles;
  // Kept between files so that reading a file costs no allocation; holds
  // only the unread part of the file being read.
  std::string readBuffer;
};

#endif
