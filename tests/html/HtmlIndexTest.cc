// The page frame, the option and "index.html": one linked row per listed
// particle with a non-negative encoding, under a heading row and a units row.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "HtmlPageFrame.hh"
#include "ZqHtmlPPReporter.hh"
#include "ZqParticlePropertyData.hh"
#include "ZqParticlePropertyTable.hh"
#include "ZqTestSupport.hh"

namespace {

namespace fs = std::filesystem;

// These two rows open every index table, in the empty case too. Because whole files are compared
// with them, each blank counts, including the one between the closing bracket of TABLE and the
// newline.
const std::string tableHead =
    "<TABLE WIDTH=\"80%\" > \n"
    "<TR><TD><FONT SIZE = +1>Code</FONT></TD><TD><FONT SIZE = +1>Name</FONT></TD>"
    "<TD><FONT SIZE = +1>Mass</FONT></TD><TD><FONT SIZE = +1>Charge</FONT></TD>"
    "<TD><FONT SIZE = +1>Life Time</FONT></TD><TD><FONT SIZE = +1>Anti-Particle</FONT></TD></TR>\n"
    "<TR><TD> </TD><TD> </TD><TD> [GeV/c<SUP>2</SUP>]</TD><TD> </TD><TD> [ns]</TD><TD> "
    "</TD></TR>\n";

// Builds the complete expected file, so a test that compares with it also catches stray text
// before, between or after the parts. Both arguments go in unchanged: a comment with markup
// characters would have to be passed already escaped. Empty rows give a table that closes right
// after its two head rows.
std::string Index(const std::string& comment, const std::string& rows) {
  return zqtest::pageHeader + "<! -- " + comment + " -- !> \n\n" + tableHead + rows + "</TABLE>\n" +
         zqtest::pageFooter;
}

// Changes the working directory for as long as it lives.
class WorkingDirectory {
 public:
  // The old directory is saved in the initializer list, before the body changes it. The target
  // must exist: otherwise current_path throws, the object is never constructed and the directory
  // stays as it was.
  explicit WorkingDirectory(const fs::path& path) : previous(fs::current_path()) {
    fs::current_path(path);
  }
  // The working directory belongs to the whole process, so it must be put back even when an
  // exception leaves the scope. Otherwise later tests would resolve relative paths somewhere else.
  ~WorkingDirectory() { fs::current_path(previous); }
  // A copy would restore the directory a second time, at the end of its own lifetime, so one
  // object alone owns the restore.
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

 private:
  fs::path previous;
};

// Returns bare names, not paths, and does not descend: a subdirectory would appear as a single
// name.
std::vector<std::string> FilesIn(const fs::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  // directory_iterator gives entries in no specified order, so without the sort the comparison
  // with a fixed list would depend on the file system.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(HtmlPageFrameTest, HeaderAndFooterAreTheFixedLines) {
  ZqHtmlPPReporter reporter;
  std::ostringstream header;
  std::ostringstream footer;
  reporter.PrintHeader(header);
  reporter.PrintFooter(footer);
  EXPECT_EQ(header.str(), zqtest::pageHeader);
  EXPECT_EQ(footer.str(), zqtest::pageFooter);
}

// One reporter serves all the cases, so each call must replace what the previous one set: after
// "out/" and "note", the blank options have to bring both strings back to empty.
TEST(HtmlOptionTest, TakesTheDirectoryWithItsSlashAndTheSecondTokenAsComment) {
  struct Case {
    const char* option;
    const char* baseDirectory;
    const char* comment;
  };
  ZqHtmlPPReporter reporter;
  // "  out   first second" gives "out/" and "first": leading blanks are skipped, a missing slash
  // is added and the third token is dropped. "out/" keeps its single slash, and a blank option
  // gets none, so it does not turn into the root directory.
  for (const Case& c :
       {Case{"out", "out/", ""}, Case{"  out   first second", "out/", "first"},
        Case{"out/\tnote\n", "out/", "note"}, Case{" \t\n", "", ""}, Case{"", "", ""}}) {
    reporter.SparseOption(c.option);
    EXPECT_EQ(reporter.GetBaseDirectory(), c.baseDirectory) << '"' << c.option << '"';
    EXPECT_EQ(reporter.GetComment(), c.comment) << '"' << c.option << '"';
  }
}

class HtmlIndexTest : public zqtest::CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    // Every way a row can end: an anti-particle that is there (e-), none (gamma,
    // spurion), the particle itself (J/psi), one that the catalogue lacks (nu_e).
    Insert({.name = "J/psi",
            .encoding = 443,
            .mass = 3096.9,
            .lifetime = 7.1e-12,
            .antiEncoding = 443});
    // The only row with a sixth cell, because -11 leads to another particle that is in the
    // catalogue. The mass is stored in MeV and shown in GeV: 0.511 becomes 5.110000e-04.
    Insert({.name = "e-",
            .encoding = 11,
            .mass = 0.511,
            .charge = -1,
            .stable = true,
            .antiEncoding = -11});
    // Appears only as the anti-particle name in the e- row; its own encoding is below zero.
    Insert({.name = "e+",
            .encoding = -11,
            .mass = 0.511,
            .charge = +1,
            .stable = true,
            .antiEncoding = 11});
    Insert({.name = "gamma", .encoding = 22, .stable = true});
    // Names -12, which is never inserted, so the row ends after the life time as if no
    // anti-particle had been given.
    Insert({.name = "nu_e", .encoding = 12, .stable = true, .antiEncoding = -12});
    // Zero is the lowest encoding that still gets a row. The life time is shown in ns as stored,
    // so 1e3 becomes 1.000000e+03, while the mass of 1500 is divided down to 1.500000e+00.
    Insert({.name = "spurion", .encoding = 0, .mass = 1500, .charge = 2, .lifetime = 1e3});
  }

  zqtest::TemporaryDirectory directory;
};

TEST_F(HtmlIndexTest, ListsEveryNonNegativeEncodingWithItsLinkAndAntiParticle) {
  ZqHtmlPPReporter reporter;
  reporter.FillList("all");
  reporter.Print(directory.option() + " note");

  // A row without an anti-particle has five cells, not an empty sixth one. The J/psi link goes to
  // jpsi.html, since the slash in the name would otherwise act as a path separator.
  const std::string rows =
      "<TR>\n<TD>443</TD>\n<TD><A HREF=\"jpsi.html\">J/psi</A></TD>\n"
      "<TD>3.096900e+00</TD>\n<TD>0.000000e+00</TD>\n<TD>7.100000e-12</TD>\n</TR>\n"
      "<TR>\n<TD>11</TD>\n<TD><A HREF=\"e-.html\">e-</A></TD>\n"
      "<TD>5.110000e-04</TD>\n<TD>-1.000000e+00</TD>\n<TD>0.000000e+00</TD>\n<TD>e+</TD>\n</TR>\n"
      "<TR>\n<TD>22</TD>\n<TD><A HREF=\"gamma.html\">gamma</A></TD>\n"
      "<TD>0.000000e+00</TD>\n<TD>0.000000e+00</TD>\n<TD>0.000000e+00</TD>\n</TR>\n"
      "<TR>\n<TD>12</TD>\n<TD><A HREF=\"nu_e.html\">nu_e</A></TD>\n"
      "<TD>0.000000e+00</TD>\n<TD>0.000000e+00</TD>\n<TD>0.000000e+00</TD>\n</TR>\n"
      "<TR>\n<TD>0</TD>\n<TD><A HREF=\"spurion.html\">spurion</A></TD>\n"
      "<TD>1.500000e+00</TD>\n<TD>2.000000e+00</TD>\n<TD>1.000000e+03</TD>\n</TR>\n";
  EXPECT_EQ(zqtest::ReadFile(directory.path() / "index.html"), Index("note", rows));
  EXPECT_EQ(FilesIn(directory.path()),
            (std::vector<std::string>{"e-.html", "gamma.html", "index.html", "jpsi.html",
                                      "nu_e.html", "spurion.html"}))
      << "e+ has a negative encoding: no row and no page";
}

// The index takes its numbers from the property record and the page takes them from the particle
// definition. Changing only the record must therefore move one and not the other.
TEST_F(HtmlIndexTest, ShowsTheRecordWhileThePageShowsTheParticle) {
  ZqHtmlPPReporter reporter;
  reporter.FillList("spurion");
  // The change comes after FillList and still reaches the index, so the list must lead to this
  // same record and the values must be read when Print runs.
  ZqParticlePropertyTable::GetParticlePropertyTable()->GetParticleProperty("spurion")->SetMass(
      2500);
  reporter.Print(directory.option());

  const std::string index = zqtest::ReadFile(directory.path() / "index.html");
  EXPECT_NE(index.find("<TD>2.500000e+00</TD>"), std::string::npos) << index;
  const std::string page = zqtest::ReadFile(directory.path() / "spurion.html");
  // The page still has the original 1500 MeV. It prints seven decimals where the index prints six,
  // so the two search strings differ in length as well as in value.
  EXPECT_NE(page.find("<TD>1.5000000e+00 [GeV/c"), std::string::npos) << page;
}

TEST_F(HtmlIndexTest, AnEmptyListGivesTheBareTableAndNoPages) {
  ZqHtmlPPReporter reporter;
  // The path is passed without a trailing slash and with a tab as separator, so this also runs the
  // option parsing on a real directory.
  reporter.Print(directory.path().string() + "\tcomment");
  EXPECT_EQ(zqtest::ReadFile(directory.path() / "index.html"), Index("comment", ""));
  EXPECT_EQ(FilesIn(directory.path()), std::vector<std::string>{"index.html"});
}

TEST_F(HtmlIndexTest, AnEmptyOptionWritesIntoTheWorkingDirectoryWithAnEmptyComment) {
  ZqHtmlPPReporter reporter;
  reporter.FillList("gamma");
  {
    // With an empty base directory the file names are relative and land in the current directory.
    // The block ends before the files are read, so the old directory is already back by then.
    WorkingDirectory inside(directory.path());
    reporter.Print("");
  }
  const std::string index = zqtest::ReadFile(directory.path() / "index.html");
  // An empty comment leaves the blanks on both sides of it, hence two spaces between the markers.
  EXPECT_NE(index.find("\n<! --  -- !> \n"), std::string::npos) << index;
  EXPECT_TRUE(fs::exists(directory.path() / "gamma.html"));
}

TEST_F(HtmlIndexTest, EveryPrintRewritesTheFilesFromTheSameList) {
  ZqHtmlPPReporter reporter;
  reporter.FillList("gamma");
  const fs::path second = directory.path() / "second";
  fs::create_directory(second);
  // 5000 bytes is far more than the new index needs, so if the file were overwritten without being
  // truncated, a tail of x would remain and the comparison would fail.
  zqtest::WriteFile(directory.path() / "index.html", std::string(5000, 'x'));

  reporter.Print(directory.option() + " first");
  reporter.Print(second.string() + " again");

  const std::string gammaRow =
      "<TR>\n<TD>22</TD>\n<TD><A HREF=\"gamma.html\">gamma</A></TD>\n"
      "<TD>0.000000e+00</TD>\n<TD>0.000000e+00</TD>\n<TD>0.000000e+00</TD>\n</TR>\n";
  EXPECT_EQ(zqtest::ReadFile(directory.path() / "index.html"), Index("first", gammaRow))
      << "a longer file of the same name is truncated";
  EXPECT_EQ(zqtest::ReadFile(second / "index.html"), Index("again", gammaRow));
  // Printing twice neither uses up the list nor adds to it.
  EXPECT_EQ(reporter.GetRecordList().size(), 1U);
}

}  // namespace
