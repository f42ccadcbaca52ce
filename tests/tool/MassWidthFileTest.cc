// The reader of the PDG's mass_width files over lines cut from the 2026
// edition: every column of the layout, a line of two codes, blank values, and
// the faults of a malformed or cut-short file as a table.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "ZqMassWidthFile.hh"
#include "ZqTestSupport.hh"

namespace {

using ::testing::ElementsAre;

const std::string header =
    "* MASSES, WIDTHS, AND MC ID NUMBERS FROM 2026 EDITION OF RPP\n"
    "*\n";
// W, nu(e), pi+, K(1)(1270) and D*(2007) as the 2026 edition gives them.
const std::string wLine =
    "      24                          8.0362E+01        +8.0E-03 -8.0E-03  2.14E+00          "
    "+5.0E-02 -5.0E-02 W                   +";
const std::string neutrinoLine =
    "      12                                                                                    "
    "               nu(e)               0";
// Most faults are cut into this line. Column 34 is the blank sign place of the mass, so its digits
// start at 35; the width likewise has its sign place at 71 and its digits from 72.
const std::string pionLine =
    "     211                          1.3957039E-01     +1.8E-07 -1.8E-07  2.5284E-17        "
    "+5.0E-21 -5.0E-21 pi                  +";
const std::string kaonLine =
    "   10313   10323                  1.256E+00         +6.0E-03 -6.0E-03  9.0E-02           "
    "+2.0E-02 -2.0E-02 K(1)(1270)        0,+";
const std::string charmLine =
    "     423                          2.00686E+00       +5.0E-05 -5.0E-05                    "
    "                  D*(2007)            0";

// The second argument is the name that the reader puts in front of its messages, as in
// mass_width.txt:4; no file of that name exists.
ZqMassWidthFile::ReadResult Read(const std::string& text) {
  std::istringstream in(text);
  return ZqMassWidthFile::Read(in, "mass_width.txt");
}

// Parses the expected MeV value straight from its decimal text, so that the exact comparisons are
// against that decimal's own double and not a product that was rounded again.
double Decimal(const char* text) { return std::strtod(text, nullptr); }

TEST(MassWidthFileTest, ReadsEveryColumnInMeV) {
  // A blank lost or added while editing a literal would shift the columns behind it; this names
  // the broken line before the reader is blamed.
  for (const std::string& line : {wLine, neutrinoLine, pionLine, kaonLine, charmLine}) {
    ASSERT_EQ(line.size(), ZqMassWidthFile::lineWidth) << line;
  }
  const ZqMassWidthFile::ReadResult file =
      Read(header + wLine + "\n" + neutrinoLine + "\n" + pionLine + "\n" + kaonLine + "\n" +
           charmLine + "\n");
  ASSERT_TRUE(file.read) << file.error;
  // The entries are indexed from 0 to 4 below, which is undefined on a shorter vector, hence an
  // assertion that stops the test.
  ASSERT_EQ(file.entries.size(), 5u);

  // The exponent is moved, not the value multiplied: 80.362 * 1000 is not
  // 80362, and 0.13957039 * 1000 is not 139.57039.
  const ZqMassWidthFile::Entry& w = file.entries[0];
  EXPECT_EQ(w.line, 3u);
  EXPECT_THAT(w.codes, ElementsAre(24));
  // Mass, width and their errors can each be absent, so they are checked before being
  // dereferenced.
  ASSERT_TRUE(w.mass && w.mass->errors && w.width && w.width->errors);
  EXPECT_EQ(w.mass->value, 80362.0);
  EXPECT_EQ(w.mass->errors->upper, 8.0);
  // The file writes this error as -8.0E-03; the entry holds its size without the sign, turned into
  // MeV.
  EXPECT_EQ(w.mass->errors->lower, 8.0);
  EXPECT_EQ(w.width->value, 2140.0);
  EXPECT_EQ(w.width->errors->upper, 50.0);
  EXPECT_EQ(w.NameOf(0), "W+");

  const ZqMassWidthFile::Entry& neutrino = file.entries[1];
  // Blank columns give an absent value rather than 0, and the line still yields an entry with its
  // code and name.
  EXPECT_FALSE(neutrino.mass);
  EXPECT_FALSE(neutrino.width);
  EXPECT_EQ(neutrino.NameOf(0), "nu(e)0");

  const ZqMassWidthFile::Entry& pion = file.entries[2];
  ASSERT_TRUE(pion.mass && pion.width && pion.width->errors);
  EXPECT_EQ(pion.mass->value, Decimal("139.57039"));
  EXPECT_EQ(pion.mass->errors->upper, Decimal("1.8e-4"));
  EXPECT_EQ(pion.width->value, Decimal("2.5284e-14"));
  EXPECT_EQ(pion.width->errors->lower, Decimal("5.0e-18"));

  // Two charge states on one line, named by the charges field.
  const ZqMassWidthFile::Entry& kaon = file.entries[3];
  EXPECT_THAT(kaon.codes, ElementsAre(10313, 10323));
  // The index into the codes also picks the charge: the field 0,+ is split at its comma, so 10313
  // gets 0 and 10323 gets +.
  EXPECT_EQ(kaon.NameOf(0), "K(1)(1270)0");
  EXPECT_EQ(kaon.NameOf(1), "K(1)(1270)+");
  ASSERT_TRUE(kaon.mass && kaon.width);
  EXPECT_EQ(kaon.mass->value, 1256.0);
  EXPECT_EQ(kaon.width->value, 90.0);

  // A mass without a width.
  const ZqMassWidthFile::Entry& charm = file.entries[4];
  ASSERT_TRUE(charm.mass && charm.mass->errors);
  EXPECT_EQ(charm.mass->value, Decimal("2006.86"));
  EXPECT_EQ(charm.mass->errors->upper, Decimal("0.05"));
  EXPECT_FALSE(charm.width);
}

TEST(MassWidthFileTest, TakesCarriageReturnsAndBlankLines) {
  // The carriage return after wLine stands at column 129, so it has to be dropped before the
  // checks for width and for control characters, both of which would refuse the line. The lines
  // without content yield no entries.
  const ZqMassWidthFile::ReadResult file = Read(header + "\r\n" + wLine + "\r\n\n");
  ASSERT_TRUE(file.read) << file.error;
  EXPECT_EQ(file.entries.size(), 1u);
}

// `line` replaces columns from `column` (from 1) with `text`.
std::string Changed(std::string line, std::size_t column, const std::string& text) {
  // Overwrites as many characters as text has and shifts nothing, so a shorter value needs blanks
  // to cover the old one: 0x1p-3 is padded to the ten characters of 2.5284E-17. A column past the
  // end of the line would throw.
  return line.replace(column - 1, text.size(), text);
}

struct MalformedCase {
  const char* description;
  // The whole input rather than one line, so that a case can leave out the data lines or the last
  // line feed.
  std::string text;
  std::string error;
};

void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.description; }

class MalformedMassWidthFileTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedMassWidthFileTest, IsRefusedWholeWithTheLineAndWhatIsWrong) {
  const ZqMassWidthFile::ReadResult file = Read(GetParam().text);
  EXPECT_FALSE(file.read);
  EXPECT_EQ(file.error, GetParam().error);
  // One bad line discards the good entry read before it, so a caller never gets part of a file.
  EXPECT_TRUE(file.entries.empty());
}

// The bad line comes after a good one, so that nothing of the good one may
// be kept either.
std::string AfterAGoodLine(const std::string& bad) { return header + wLine + "\n" + bad + "\n"; }

// These rows are built from the lines above while the program starts, so those strings have to be
// defined earlier in this file. 1.8E307 GeV fits in a double, but a thousand times that does not.
// The shifted line is trimmed back to 128 columns, so its length gives nothing away; the last
// digit of the mass's positive error lands on column 61, which must be blank. A complete last line
// without a line feed is refused too, since a value cut at its end could look just as complete.
const MalformedCase malformedCases[] = {
    {"mass that is not a number", AfterAGoodLine(Changed(pionLine, 35, "1.39x7039E-01")),
     "mass_width.txt:4: the mass (columns 34-51) '1.39x7039E-01' is not a number"},
    {"hexadecimal width", AfterAGoodLine(Changed(pionLine, 72, "0x1p-3    ")),
     "mass_width.txt:4: the width (columns 71-88) '0x1p-3' is not a number"},
    {"error too large to hold in MeV", AfterAGoodLine(Changed(pionLine, 53, "+1.8E307")),
     "mass_width.txt:4: the mass's positive error (columns 53-60) '+1.8E307' GeV is too large to "
     "hold in MeV"},
    {"code that is not an integer", AfterAGoodLine(Changed(pionLine, 1, "   211.0")),
     "mass_width.txt:4: the first PDG code (columns 1-8) '211.0' is not an integer"},
    {"second code that is not an integer", AfterAGoodLine(Changed(kaonLine, 9, "   1O323")),
     "mass_width.txt:4: the second PDG code (columns 9-16) '1O323' is not an integer"},
    {"code given twice", AfterAGoodLine(Changed(kaonLine, 9, "      24")),
     "mass_width.txt:4: code 24 is given twice, first at line 3"},
    {"negative mass", AfterAGoodLine(Changed(pionLine, 34, "-1.3957039E-01")),
     "mass_width.txt:4: the mass (columns 34-51) -1.3957039E-01 is below 0"},
    {"negative error of the wrong sign", AfterAGoodLine(Changed(pionLine, 62, "+1.8E-07")),
     "mass_width.txt:4: the mass's negative error (columns 62-69) +1.8E-07 is above 0"},
    {"one error of two", AfterAGoodLine(Changed(pionLine, 90, "        ")),
     "mass_width.txt:4: the width's positive error (columns 90-97) is blank while the other "
     "error is given"},
    {"errors without a width", AfterAGoodLine(Changed(charmLine, 90, "+1.0E-03 -1.0E-03")),
     "mass_width.txt:4: errors without the width (columns 71-88)"},
    {"line shifted by a column", AfterAGoodLine(" " + pionLine.substr(0, 127)),
     "mass_width.txt:4: column 61 is not blank: the line does not follow the layout's columns"},
    {"tab in place of blanks", AfterAGoodLine(Changed(pionLine, 20, "\t")),
     "mass_width.txt:4: a control character at column 20 (a tab?); the layout's columns are "
     "fixed"},
    {"line past column 128", AfterAGoodLine(pionLine + "  +"),
     "mass_width.txt:4: the line runs to column 131, past the 128 of the layout"},
    {"line without its name", AfterAGoodLine(pionLine.substr(0, 88)),
     "mass_width.txt:4: the line ends at column 88, before the name (columns 108-128): cut "
     "short?"},
    {"no code", AfterAGoodLine(Changed(pionLine, 1, "        ")),
     "mass_width.txt:4: no PDG code in columns 1-32"},
    {"file cut within its last line", header + wLine + "\n" + pionLine.substr(0, 60),
     "mass_width.txt:4: the file ends within this line, which has no line feed: it was cut "
     "short"},
    {"file cut after its last character", header + wLine,
     "mass_width.txt:3: the file ends within this line, which has no line feed: it was cut "
     "short"},
    {"file cut within its header", header,
     "mass_width.txt: holds no data line, only comments: cut short, or not a mass_width file"},
    {"empty file", "",
     "mass_width.txt: holds no data line, only comments: cut short, or not a mass_width file"},
};

// ValuesIn copies the rows, and each becomes a test of its own, so one fault reported wrongly does
// not keep the others from running.
INSTANTIATE_TEST_SUITE_P(Faults, MalformedMassWidthFileTest, ::testing::ValuesIn(malformedCases),
                         zqtest::NamedByDescription());

}  // namespace
