// The page of one particle: its properties, quantum numbers, quark content,
// decay channels and the link back to the index.

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "HtmlPageFrame.hh"
#include "ZqDecayTable.hh"
#include "ZqHtmlPPReporter.hh"
#include "ZqParticleDefinition.hh"
#include "ZqParticleTable.hh"
#include "ZqTestSupport.hh"

namespace {

namespace fs = std::filesystem;

// NaN compares false with everything, itself included, so it shows which branch a value takes when
// it is neither zero nor positive.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// Serves both as expected text and as the marker where DecaySection stops, so a change here
// affects both.
const std::string backLink = "<B><A HREF=\"index.html\">back to index</A></B>\n";

// Ends without a newline: all six flavour rows stand on one line, and the last one runs straight
// into the closing TABLE tag. DecaySection relies on that.
std::string QuarkRow(const char* flavour, int quarks, int antiQuarks) {
  return std::string("<TR><TD><B>") + flavour + "</B></TD><TD><B>" + std::to_string(quarks) +
         "</B></TD><TD><B>" + std::to_string(antiQuarks) + "</B></TD></TR>";
}

// The text between two markers of a page, the first marker included; empty
// when either is missing.
std::string Between(const std::string& page, const std::string& from, const std::string& to) {
  const auto begin = page.find(from);
  if (begin == std::string::npos) return {};
  // The search starts behind the first marker, so text inside that marker cannot count as the end.
  // Between("a[b]c", "[", "]") gives "[b": the end marker itself is left out.
  const auto end = page.find(to, begin + from.size());
  return end == std::string::npos ? std::string() : page.substr(begin, end - begin);
}

class HtmlParticlePageTest : public zqtest::CatalogueTest {
 protected:
  // Writes the page of the particle the way Print does and returns it.
  std::string PageOf(const ZqParticleDefinition* particle, const std::string& fileName) {
    // GeneratePropertyTable receives only the particle, so the directory has to be set in the
    // reporter beforehand.
    reporter.SparseOption(directory.option());
    reporter.GeneratePropertyTable(particle);
    return zqtest::ReadFile(directory.path() / fileName);
  }

  std::string PageOf(ZqParticleProperties properties) {
    // The name is copied before the properties are moved from; after the move it could be empty.
    // This overload suits only names that the reporter uses unchanged as a file name, so not
    // "J/psi".
    const std::string fileName = properties.name + ".html";
    return PageOf(Insert(std::move(properties)), fileName);
  }

  // What follows the quark table up to the back link: the decay section.
  static std::string DecaySection(const std::string& page) {
    // The earlier tables have a newline between the last row and the closing tag, so the quark
    // table is the first match. A decay table without channels ends the same way, but it comes
    // later and find stops at the first.
    const std::string quarkTableEnd = "</TR></TABLE>\n<HR>\n";
    const auto begin = page.find(quarkTableEnd);
    const auto end = page.find(backLink);
    // The replacement text is not empty on purpose: an empty result means that there is no decay
    // section, and a page without a quark table must not pass for that.
    if (begin == std::string::npos || end == std::string::npos) return "(no quark table)";
    return page.substr(begin + quarkTableEnd.size(), end - begin - quarkTableEnd.size());
  }

  zqtest::TemporaryDirectory directory;
  ZqHtmlPPReporter reporter;
};

TEST_F(HtmlParticlePageTest, WritesTheWholePageOfAParticleWithDecays) {
  // Each value tests a conversion: 139.5 MeV becomes 1.3950000e-01 GeV, the width 2.5e-14 becomes
  // 2.5000000e-17, 26 ns becomes 2.6000000e-08 s and the doubled isospin 2 becomes 1. In the quark
  // arrays index 0 is d and index 1 is u, so this is one u quark and one anti-d.
  ZqParticleDefinition* pion = Insert({.name = "pi+",
                                       .encoding = 211,
                                       .type = "meson",
                                       .mass = 139.5,
                                       .width = 2.5e-14,
                                       .charge = +1,
                                       .doubledIsospin = 2,
                                       .parity = -1,
                                       .lifetime = 26.0,
                                       .quarks = {0, 1, 0, 0, 0, 0},
                                       .antiQuarks = {1, 0, 0, 0, 0, 0},
                                       .antiEncoding = -211});
  // Has a negative encoding and so would get no page of its own, yet it is still listed as a
  // daughter in the pion's decay row.
  Insert({.name = "mu+", .encoding = -13});
  Insert({.name = "nu_mu", .encoding = 14});
  AddChannel(pion, "phase_space", 0.999877, {"mu+", "nu_mu"});

  // A page starts with an empty line before the common header, which the index does not have. The
  // charge parity was not set, so its place after the minus sign holds a blank. The magnetic
  // moment was not set either and is written as words.
  const std::string expected =
      "\n" + zqtest::pageHeader +
      "<H2>pi+</H2>\n"
      "<HR>\n"
      "<TABLE WIDTH=\"40%\" > \n"
      "<TR><TD><B>PDG encoding</B></TD><TD>211</TD></TR>\n"
      "<TR><TD><B>Type</B></TD><TD>meson</TD></TR>\n"
      "</TABLE>\n"
      "<HR>\n"
      "<TABLE WIDTH=\"60%\" > \n"
      "<TR><TD><B>Mass</B></TD><TD>1.3950000e-01 [GeV/c<SUP>2</SUP>]</TD></TR>\n"
      "<TR><TD><B>Width</B></TD><TD>2.5000000e-17 [GeV/c<SUP>2</SUP>]</TD></TR>\n"
      "<TR><TD><B>I J<SUP>PC</SUP></B></TD>"
      "<TD>1 0<SUP><FONT FACE = \"symbol\" >- </FONT></SUP></TD></TR>\n"
      "<TR><TD><B>Charge</B></TD><TD>1.0000000e+00</TD></TR>\n"
      "<TR><TD><B>Magnetic Moment</B></TD><TD> not defined </TD></TR>\n"
      "<TR><TD><B>Life Time</B></TD><TD>2.6000000e-08[sec]</TD>\n"
      "</TR>\n"
      "</TABLE>\n"
      "<HR>\n"
      "<H2> Quark Content </H2>\n"
      "<TABLE WIDTH=\"60%\" > \n"
      "<TR><TD><B>flavour </B></TD><TD><B> quark </B></TD><TD><B> anti-quark </B></TD></TR>" +
      QuarkRow("d", 0, 1) + QuarkRow("u", 1, 0) + QuarkRow("s", 0, 0) + QuarkRow("c", 0, 0) +
      QuarkRow("b", 0, 0) + QuarkRow("t", 0, 0) +
      "</TABLE>\n"
      "<HR>\n"
      "<H2> Decay Table </H2>\n"
      "<TABLE WIDTH=\"80%\" > \n"
      "<TR><TD><B>BR</B></TD><TD><B>kinematics</B></TD></TR><TR>\n"
      "<TD>9.9987700e-01</TD><TD>phase_space</TD><TD>mu+</TD><TD>nu_mu</TD></TR>\n"
      "</TABLE>\n"
      "<HR>\n" +
      backLink + zqtest::pageFooter;
  EXPECT_EQ(PageOf(pion, "pi+.html"), expected);
}

// Isospin and spin are held doubled so that halves stay integers: a doubled spin of 1 is 1/2 and
// one of 2 is 1. The cell is the expected text between the TD tags.
struct QuantumNumberCase {
  int doubledIsospin;
  int doubledSpin;
  int parity;
  int cParity;
  const char* cell;
};

// Joins the page fixture with the parameter, so each case runs as its own test with a new
// directory and reporter.
class QuantumNumberCellTest : public HtmlParticlePageTest,
                              public ::testing::WithParamInterface<QuantumNumberCase> {};

TEST_P(QuantumNumberCellTest, WritesIsospinSpinAndBothParities) {
  const QuantumNumberCase& c = GetParam();
  const std::string page = PageOf({.name = "x",
                                   .doubledSpin = c.doubledSpin,
                                   .doubledIsospin = c.doubledIsospin,
                                   .parity = c.parity,
                                   .cParity = c.cParity});
  // The end marker is a newline, so the row must be written on a single line to be found whole.
  EXPECT_EQ(Between(page, "<TR><TD><B>I J", "\n"),
            std::string("<TR><TD><B>I J<SUP>PC</SUP></B></TD><TD>") + c.cell + "</TD></TR>");
}

// Both parities always take one character each: plus for +1, minus for -1 and a blank for other
// values, as 2 and -2 show. A negative isospin is replaced by blanks, so -1 with spin 13 gives
// blanks and then 13/2.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuantumNumberCellTest,
    ::testing::Values(
        QuantumNumberCase{2, 0, -1, 0, "1 0<SUP><FONT FACE = \"symbol\" >- </FONT></SUP>"},
        QuantumNumberCase{0, 2, +1, +1, "0 1<SUP><FONT FACE = \"symbol\" >++</FONT></SUP>"},
        QuantumNumberCase{5, 15, 0, -1, "2 7<SUP><FONT FACE = \"symbol\" > -</FONT></SUP>"},
        QuantumNumberCase{-1, 13, 2, -2, "    13/2<SUP><FONT FACE = \"symbol\" >  </FONT></SUP>"},
        QuantumNumberCase{1, 1, -1, -1, "1/2 1/2<SUP><FONT FACE = \"symbol\" >--</FONT></SUP>"},
        QuantumNumberCase{3, 3, +1, -1, "3/2 3/2<SUP><FONT FACE = \"symbol\" >+-</FONT></SUP>"},
        QuantumNumberCase{4, 11, 0, 0, "2 11/2<SUP><FONT FACE = \"symbol\" >  </FONT></SUP>"},
        QuantumNumberCase{-2, 9, 0, 0, "    9/2<SUP><FONT FACE = \"symbol\" >  </FONT></SUP>"},
        QuantumNumberCase{7, 5, 0, 0, "3 5/2<SUP><FONT FACE = \"symbol\" >  </FONT></SUP>"},
        QuantumNumberCase{6, 7, 0, 0, "3 7/2<SUP><FONT FACE = \"symbol\" >  </FONT></SUP>"}));

// Only an exact zero counts as undefined. A negative moment is printed, and so is NaN, because it
// is not equal to zero. The printed number is a thousandth of the stored one: -2.0 becomes
// -2.0000000e-03.
TEST_F(HtmlParticlePageTest, MagneticMomentIsInMeVPerTeslaUnlessItIsZero) {
  struct Case {
    double magneticMoment;
    const char* cell;
  };
  for (const Case& c : {Case{0.0, " not defined "}, Case{8.8e-11, "8.8000000e-14[MeV/T]"},
                        Case{-2.0, "-2.0000000e-03[MeV/T]"}, Case{notANumber, "nan[MeV/T]"}}) {
    // Each pass inserts a particle with the same name "x", so the one from the previous pass has
    // to go first. The page file is simply written again.
    ZqParticleTable::GetParticleTable()->RemoveAll();
    const std::string page = PageOf({.name = "x", .magneticMoment = c.magneticMoment});
    EXPECT_EQ(Between(page, "<TR><TD><B>Magnetic Moment", "\n"),
              std::string("<TR><TD><B>Magnetic Moment</B></TD><TD>") + c.cell + "</TD></TR>")
        << c.magneticMoment;
  }
}

// The order of the tests decides: a positive lifetime wins over both flags, then stable wins over
// short-lived, and with neither flag the cell reads "not Defined". So 26.0 with both flags set
// prints the time, while -1.0 with both set prints "stable". NaN is not positive and falls through
// to the flags.
TEST_F(HtmlParticlePageTest, LifetimeIsInSecondsOrElseAWord) {
  struct Case {
    double lifetime;
    bool stable;
    bool shortLived;
    const char* rowEnd;  // after the label cell, up to the end of the table
  };
  for (const Case& c : {Case{26.0, false, false, "<TD>2.6000000e-08[sec]</TD>\n</TR>\n"},
                        Case{26.0, true, true, "<TD>2.6000000e-08[sec]</TD>\n</TR>\n"},
                        Case{0.0, true, false, "<TD>stable</TD></TR>\n"},
                        Case{0.0, false, true, "<TD>short-lived</TD></TR>\n"},
                        Case{-1.0, true, true, "<TD>stable</TD></TR>\n"},
                        Case{0.0, false, false, "<TD>not Defined</TD></TR>\n"},
                        Case{notANumber, false, true, "<TD>short-lived</TD></TR>\n"},
                        Case{notANumber, false, false, "<TD>not Defined</TD></TR>\n"}}) {
    ZqParticleTable::GetParticleTable()->RemoveAll();
    const std::string page = PageOf(
        {.name = "x", .lifetime = c.lifetime, .stable = c.stable, .shortLived = c.shortLived});
    // The row is read up to the end of the table instead of the end of the line, because a printed
    // time is followed by a newline before the row closes while a word is not.
    EXPECT_EQ(Between(page, "<TR><TD><B>Life Time", "</TABLE>"),
              std::string("<TR><TD><B>Life Time</B></TD>") + c.rowEnd)
        << c.lifetime << " stable " << c.stable << " short-lived " << c.shortLived;
  }
}

TEST_F(HtmlParticlePageTest, WithoutADecayTableTheBackLinkStandsBetweenTwoRules) {
  const std::string page = PageOf({.name = "gamma", .encoding = 22});
  // Empty, and not the "no quark table" text, so both markers were found with nothing between
  // them.
  EXPECT_EQ(DecaySection(page), "");
  // The first rule closes the quark section and the second is the start of the common footer.
  EXPECT_NE(page.find("</TABLE>\n<HR>\n" + backLink + "<HR>\n"), std::string::npos) << page;
}

TEST_F(HtmlParticlePageTest, DecaySectionOfAnEmptyTableAndOfUnusualChannels) {
  ZqParticleDefinition* empty = Insert({.name = "empty", .encoding = 1});
  // The definition takes over the table. A table without channels differs from no table at all:
  // heading and column titles are still written.
  empty->SetDecayTable(std::make_unique<ZqDecayTable>());
  EXPECT_EQ(DecaySection(PageOf(empty, "empty.html")),
            "<H2> Decay Table </H2>\n"
            "<TABLE WIDTH=\"80%\" > \n"
            "<TR><TD><B>BR</B></TD><TD><B>kinematics</B></TD></TR></TABLE>\n"
            "<HR>\n");

  // A daughter that the catalogue does not hold is written by the name the
  // channel was given.
  ZqParticleDefinition* parent = Insert({.name = "parent", .encoding = 2});
  Insert({.name = "mu+", .encoding = -13});
  // Without daughters the row ends after the kinematics cell; no empty cell is added.
  AddChannel(parent, "none", 0.25, {});
  AddChannel(parent, "two_body", 0.75, {"mu+", "ghost"});
  // Must exist before the page is made, so that a message about the unknown daughter "ghost" would
  // be caught.
  zqtest::ZqcoutCapture console;
  EXPECT_EQ(DecaySection(PageOf(parent, "parent.html")),
            "<H2> Decay Table </H2>\n"
            "<TABLE WIDTH=\"80%\" > \n"
            "<TR><TD><B>BR</B></TD><TD><B>kinematics</B></TD></TR><TR>\n"
            "<TD>2.5000000e-01</TD><TD>none</TD></TR>\n"
            "<TR>\n"
            "<TD>7.5000000e-01</TD><TD>two_body</TD><TD>mu+</TD><TD>ghost</TD></TR>\n"
            "</TABLE>\n"
            "<HR>\n");
  EXPECT_EQ(console.str(), "");
}

// The old content shows that the file was not even opened for writing, since that would have
// truncated it. Encoding -5 is skipped, while 0 is treated like a positive one.
TEST_F(HtmlParticlePageTest, NegativeEncodingLeavesAnExistingFileAloneWhileZeroGetsAPage) {
  zqtest::WriteFile(directory.path() / "anti.html", "kept");
  Insert({.name = "anti", .encoding = -5});
  Insert({.name = "zero", .encoding = 0});
  reporter.FillList("anti");
  reporter.FillList("zero");
  reporter.Print(directory.option());
  EXPECT_EQ(zqtest::ReadFile(directory.path() / "anti.html"), "kept");
  EXPECT_NE(zqtest::ReadFile(directory.path() / "zero.html").find("<H2>zero</H2>"),
            std::string::npos);
}

TEST_F(HtmlParticlePageTest, TheJPsiPageIsJpsiHtml) {
  Insert({.name = "J/psi", .encoding = 443});
  reporter.FillList("J/psi");
  reporter.Print(directory.option());
  const std::string page = zqtest::ReadFile(directory.path() / "jpsi.html");
  // Only the file name is altered; the heading keeps the slash.
  EXPECT_NE(page.find("<H2>J/psi</H2>\n"), std::string::npos) << page;
  EXPECT_NE(zqtest::ReadFile(directory.path() / "index.html")
                .find("<TD><A HREF=\"jpsi.html\">J/psi</A></TD>\n"),
            std::string::npos);
  // An unaltered name would point to a file "psi.html" inside a directory "J".
  EXPECT_FALSE(fs::exists(directory.path() / "J"));
}

}  // namespace
