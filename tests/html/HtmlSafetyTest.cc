// Text from the catalogue and from the caller cannot change the markup or the
// place of a file, and every file that could not be written is named.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ZqDecayChannel.hh"
#include "ZqDecayTable.hh"
#include "ZqFileSizeLimit.hh"
#include "ZqHtmlPPReporter.hh"
#include "ZqParticleDefinition.hh"
#include "ZqParticleFiles.hh"
#include "ZqParticleTable.hh"
#include "ZqTestSupport.hh"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

using HtmlEscapingTest = zqtest::CatalogueTest;

TEST_F(HtmlEscapingTest, EscapesMarkupCharactersInEveryTextFromOutside) {
  // Name, type and the anti-particle's name all carry markup characters, so each place that prints
  // one of them is tested. Encoding -7 must be in the catalogue for the index to print the
  // anti-particle at all.
  ZqParticleDefinition* odd =
      Insert({.name = "a<b&c", .encoding = 7, .type = "\"x\">", .antiEncoding = -7});
  Insert({.name = "anti<&>", .encoding = -7});
  // One daughter is in the catalogue and the other is not. Their names may reach the page by
  // different routes, and both have to come out escaped.
  AddChannel(odd, "k<1>&", 1.0, {"anti<&>", "gh\"ost"});
  zqtest::TemporaryDirectory directory;
  ZqHtmlPPReporter reporter;
  reporter.FillList("a<b&c");
  // The second token has no blanks inside, so it becomes the comment as a whole. An unescaped ">"
  // in it could close the markup comment early.
  reporter.Print(directory.option() + " a>b&c\"");

  const std::string index = zqtest::ReadFile(directory.path() / "index.html");
  EXPECT_THAT(index, HasSubstr("\n<! -- a&gt;b&amp;c&quot; -- !> \n"));
  // The link is escaped like other text; a browser turns the entities back and asks for the file
  // under its real name.
  EXPECT_THAT(index, HasSubstr("\n<TD><A HREF=\"a&lt;b&amp;c.html\">a&lt;b&amp;c</A></TD>\n"));
  EXPECT_THAT(index, HasSubstr("\n<TD>anti&lt;&amp;&gt;</TD>\n"));

  // Only the markup is escaped: the file keeps the particle's name.
  const std::string page = zqtest::ReadFile(directory.path() / "a<b&c.html");
  EXPECT_THAT(page, HasSubstr("\n<H2>a&lt;b&amp;c</H2>\n"));
  EXPECT_THAT(page, HasSubstr("<TD><B>Type</B></TD><TD>&quot;x&quot;&gt;</TD>"));
  EXPECT_THAT(page, HasSubstr("<TD>k&lt;1&gt;&amp;</TD><TD>anti&lt;&amp;&gt;</TD>"
                              "<TD>gh&quot;ost</TD></TR>\n"));
}

// In a relative link, a colon before the first slash would be read as the end of a scheme. "./" in
// front prevents that. In "dir/x:y" the slash comes first, so the link needs no prefix.
TEST_F(HtmlEscapingTest, ALinkNeverReadsAsAnAddressWithAScheme) {
  Insert({.name = "javascript:alert(1)", .encoding = 9});
  Insert({.name = "dir/x:y", .encoding = 10});
  zqtest::TemporaryDirectory directory;
  // Print does not create directories, so the one named in the particle's name has to be there
  // already.
  fs::create_directory(directory.path() / "dir");
  ZqHtmlPPReporter reporter;
  reporter.FillList("all");
  reporter.Print(directory.option());

  const std::string index = zqtest::ReadFile(directory.path() / "index.html");
  EXPECT_THAT(index, HasSubstr("<A HREF=\"./javascript:alert(1).html\">javascript:alert(1)</A>"));
  EXPECT_THAT(index, HasSubstr("<A HREF=\"dir/x:y.html\">dir/x:y</A>"));
  // The "./" belongs to the link alone; the file is named after the particle.
  EXPECT_TRUE(fs::exists(directory.path() / "javascript:alert(1).html"));
  EXPECT_TRUE(fs::exists(directory.path() / "dir" / "x:y.html"));
}

class HtmlUnwrittenFilesTest : public zqtest::CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    Insert({.name = "gamma", .encoding = 22});
    Insert({.name = "e+", .encoding = -11});
    // Kept in a member so that a test can reach the decay channel after printing.
    pion = Insert({.name = "pi0", .encoding = 111});
    AddChannel(pion, "two_photon", 1.0, {"gamma", "gamma"});
  }

  ZqParticleDefinition* pion = nullptr;
  zqtest::TemporaryDirectory directory;
  ZqHtmlPPReporter reporter;
};

TEST_F(HtmlUnwrittenFilesTest, AMissingDirectoryLeavesEveryPathUnwrittenUntilTheNextPrint) {
  reporter.FillList("all");
  const std::string missing = (directory.path() / "missing").string();
  reporter.Print(missing);

  // The index comes first and the pages follow. The paths are built as the reporter writes them:
  // base directory, slash, file name.
  EXPECT_EQ(reporter.GetUnwrittenFiles(),
            (std::vector<ZqString>{missing + "/index.html", missing + "/gamma.html",
                                   missing + "/pi0.html"}))
      << "e+ has a negative encoding and never had a page to write";
  // The cast is valid only as long as AddChannel creates channels of this type.
  auto* channel =
      static_cast<zqtest::CountingDecayChannel*>(pion->GetDecayTable()->GetDecayChannel(0));
  EXPECT_EQ(channel->GetFillCount(), 1) << "the page is composed even though it is dropped";

  reporter.Print(directory.path().string());
  // The list describes the latest Print only: a successful one clears the failures of the one
  // before.
  EXPECT_EQ(reporter.GetUnwrittenFiles(), std::vector<ZqString>{});
}

TEST_F(HtmlUnwrittenFilesTest, ANameLeadingOutOfTheDirectoryGetsNoPage) {
  Insert({.name = "../escape", .encoding = 5});
  // The base is one level below the temporary directory, so a file that did get out would land
  // where the test can look for it.
  const fs::path base = directory.path() / "out";
  fs::create_directory(base);
  reporter.FillList("../escape");
  reporter.Print(base.string());

  // The path is reported as it was put together, with ".." left in. The index is not affected by
  // the refused page and is still written.
  EXPECT_EQ(reporter.GetUnwrittenFiles(), std::vector<ZqString>{base.string() + "/../escape.html"});
  EXPECT_FALSE(fs::exists(directory.path() / "escape.html"));
  EXPECT_TRUE(fs::exists(base / "index.html"));
}

TEST_F(HtmlUnwrittenFilesTest, AFailedWriteIsUnwrittenWithTheReason) {
  reporter.FillList("gamma");
  {
    // Every page is longer than this: each opens, and a write to it fails.
    const zqtest::FileSizeLimit limit(100);
    // The limit ends with this block, before the results are checked.
    reporter.Print(directory.option());
  }
  EXPECT_EQ(reporter.GetUnwrittenFiles(),
            (std::vector<ZqString>{directory.option() + "index.html",
                                   directory.option() + "gamma.html"}));
  // The reason is the system's own error text for a file that exceeds the size limit, so this
  // comparison depends on the platform's wording.
  EXPECT_EQ(reporter.GetUnwrittenFileReasons(),
            (std::vector<ZqParticleFiles::UnwrittenFile>{
                {directory.option() + "index.html", "File too large"},
                {directory.option() + "gamma.html", "File too large"}}));
  EXPECT_TRUE(fs::is_empty(directory.path())) << "cut pages are removed, not left half-written";
}

// The row needs only the property record, which outlives the removal, while the page needs the
// definition. A page with no particle left to describe is skipped and does not count as unwritten.
TEST_F(HtmlUnwrittenFilesTest, AParticleThatLeftTheCatalogueKeepsItsRowButGetsNoPage) {
  reporter.FillList("gamma");
  ZqParticleTable::GetParticleTable()->Remove("gamma");
  reporter.Print(directory.option());

  EXPECT_THAT(zqtest::ReadFile(directory.path() / "index.html"),
              HasSubstr("<TD><A HREF=\"gamma.html\">gamma</A></TD>"));
  EXPECT_FALSE(fs::exists(directory.path() / "gamma.html"));
  EXPECT_EQ(reporter.GetUnwrittenFiles(), std::vector<ZqString>{});
}

}  // namespace
