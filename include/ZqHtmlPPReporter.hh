#ifndef ZQ_HTML_PP_REPORTER_HH
#define ZQ_HTML_PP_REPORTER_HH

#include <iosfwd>
#include <memory>
#include <vector>

#include "ZqParticleFiles.hh"
#include "ZqVParticlePropertyReporter.hh"

class ZqParticleDefinition;

/// Publishes the listed particles as static HTML in the base directory named
/// by the option: "index.html" with one row per listed particle (mass and
/// width in GeV, lifetime in ns), and a page per particle of non-negative PDG
/// encoding, linked from it, named after the particle like the text files
/// (see ZqParticleFiles), with its mass and width in GeV, its lifetime in
/// seconds, its magnetic moment in MeV/T, its quantum numbers, quark content
/// and decay channels.
///
/// Every text taken from the catalogue or the caller is written with `&`,
/// `<`, `>` and `"` escaped. Every page is replaced whole or not at all: it is
/// written to a temporary file beside it and renamed over the old one when
/// complete, so a failed write leaves the old page as it was, and a link at
/// the page's place is replaced, never written through. Nothing throws on bad
/// input and nothing is written on Zqcout.
class ZQPARTUTILS_API ZqHtmlPPReporter : public ZqVParticlePropertyReporter {
 public:
  ZqHtmlPPReporter();
  ~ZqHtmlPPReporter() override;

  /// Writes the index page, then the page of every listed particle.
  /// `option`: the base directory as its first token and a one-word comment
  /// for the index page as its second. The index lists every record, also one
  /// whose particle the catalogue no longer holds; such a record gets no
  /// page. Files that cannot be written are passed over without a message;
  /// GetUnwrittenFiles() names them.
  void Print(const ZqString& option) override;

  /// Stores the option's first token as the base directory, with a "/"
  /// appended when it is not empty and does not end in one, and its second
  /// token, as it is, as the comment.
  void SparseOption(const ZqString& option);
  /// Writes "index.html" into the base directory from the listed records.
  void GenerateIndex();
  /// Writes the page of one particle of the catalogue into the base
  /// directory.
  void GeneratePropertyTable(const ZqParticleDefinition* particle);
  /// The opening of every page, for a caller's own stream; each line is
  /// flushed as it ends.
  void PrintHeader(std::ostream& out);
  /// The close of every page, written as PrintHeader() writes.
  void PrintFooter(std::ostream& out);

  /// Empty, or ending in "/".
  const ZqString& GetBaseDirectory() const { return baseDirectory; }
  /// Never holds a blank, a tab or a line feed; may be empty.
  const ZqString& GetComment() const { return comment; }
  /// The paths that the last Print() should have written but could not.
  /// Valid until the next Print().
  const std::vector<ZqString>& GetUnwrittenFiles() const;
  /// The same files, in the same order, each with the reason.
  const std::vector<ZqParticleFiles::UnwrittenFile>& GetUnwrittenFileReasons() const;

  /// @name Markup shared by every page
  /// Start (`s`) and end (`e`) tags of a table, its rows and cells, bold,
  /// large font, symbol font, superscript and subscript.
  ///@{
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
  ///@}

 private:
  ZqString baseDirectory;
  ZqString comment;
  // What writing needs from one page to the next, none of it part of the
  // interface.
  struct Workspace;
  std::unique_ptr<Workspace> workspace;
};

#endif
