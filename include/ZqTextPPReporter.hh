#ifndef ZQ_TEXT_PP_REPORTER_HH
#define ZQ_TEXT_PP_REPORTER_HH

#include <fstream>
#include <string>
#include <vector>

#include "ZqVParticlePropertyReporter.hh"

class ZqParticleDefinition;

// Writes one editable text property file per listed particle into the base
// directory named by the option; ZqTextPPRetriever reads them back.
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
  // file could not be opened or written, or the particle's name would have
  // placed it outside the base directory.
  const std::vector<ZqString>& GetUnwrittenFiles() const { return unwrittenFiles; }

 private:
  ZqString baseDirectory;
  std::vector<ZqString> unwrittenFiles;
  // Scratch space for composing lines and for the file stream's buffer,
  // kept so that writing files costs no allocation.
  std::string lineBuffer;
  std::string streamBuffer;
  // The stream of the file being written; open only while one is written.
  std::ofstream file;
};

#endif
