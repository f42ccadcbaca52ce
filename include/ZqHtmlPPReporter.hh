#ifndef ZQ_HTML_PP_REPORTER_HH
#define ZQ_HTML_PP_REPORTER_HH

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "ZqVParticlePropertyReporter.hh"

class ZqParticleDefinition;

// Publishes the listed particles as static HTML: "index.html" with one row
// per particle, and one page per particle linked from it.
class ZQPARTUTILS_API ZqHtmlPPReporter : public ZqVParticlePropertyReporter {
 public:
  ZqHtmlPPReporter();
  ~ZqHtmlPPReporter() override;

  // Option: the base directory (first token) and a one-word comment for the
  // index page (second token). Files that cannot be written are passed over
  // without a message; GetUnwrittenFiles() names them.
  void Print(const ZqString& option) override;

  void SparseOption(const ZqString& option);
  void GenerateIndex();
  void GeneratePropertyTable(const ZqParticleDefinition* particle);
  void PrintHeader(std::ostream& out);
  void PrintFooter(std::ostream& out);

  const ZqString& GetBaseDirectory() const { return baseDirectory; }
  const ZqString& GetComment() const { return comment; }
  // The paths that the last Print should have written but could not.
  const std::vector<ZqString>& GetUnwrittenFiles() const { return unwrittenFiles; }

  // Markup shared by every page.
  static const ZqString sTABLE;
  static const ZqString eTABLE;
  static const ZqString sTR;
  static const ZqString eTR;
  static const ZqString sTD;
  static const ZqString eTD;
  static const ZqString sB;
  static const ZqString eB;
  static const ZqString sLFONT;
  static const ZqString eLFONT;
  static const ZqString sSYMBOL;
  static const ZqString eSYMBOL;
  static const ZqString sSUP;
  static const ZqString eSUP;
  static const ZqString sSUB;
  static const ZqString eSUB;

 private:
  ZqString baseDirectory;
  ZqString comment;
  std::vector<ZqString> unwrittenFiles;
  // Scratch space for composing lines and for the file stream's buffer,
  // kept so that writing pages costs no allocation.
  std::string lineBuffer;
  std::string streamBuffer;
  // The stream of the file being written; open only while one is written.
  std::ofstream file;
};

#endif
