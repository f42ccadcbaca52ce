#ifndef ZQ_HTML_PP_REPORTER_HH
#define ZQ_HTML_PP_REPORTER_HH

#include <iosfwd>
#include <memory>
#include <vector>

#include "ZqParticleFiles.hh"
#include "ZqVParticlePropertyReporter.hh"

class ZqParticleDefinition;

// Publishes the listed particles as static HTML: "index.html" with one row
// per particle, and one page per particle linked from it.
//
// Every page is replaced whole or not at all: it is written to a temporary
// file beside it and renamed over the old one when complete, so a failed
// write leaves the old page as it was, and a link at the page's place is
// replaced, never written through.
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
  // The frame of every page, for a caller's own stream; each line is
  // flushed as it ends.
  void PrintHeader(std::ostream& out);
  void PrintFooter(std::ostream& out);

  const ZqString& GetBaseDirectory() const { return baseDirectory; }
  const ZqString& GetComment() const { return comment; }
  // The paths that the last Print should have written but could not.
  const std::vector<ZqString>& GetUnwrittenFiles() const;
  // The same files, in the same order, each with the reason.
  const std::vector<ZqParticleFiles::UnwrittenFile>& GetUnwrittenFileReasons() const;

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
  // What writing needs from one page to the next, none of it part of the
  // interface.
  struct Workspace;
  std::unique_ptr<Workspace> workspace;
};

#endif
