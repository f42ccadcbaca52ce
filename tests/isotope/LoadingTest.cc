// Loading the magnetic moment data file: which lines become records, and what
// a record holds when its line is short or holds tokens that are not numbers.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "IsotopeTableTest.hh"
#include "ZqIsotopeMagneticMomentTable.hh"
#include "ZqToolkitTestHooks.hh"

namespace {

using zqtest::Level;

// A data line of exactly `width` characters whose last token, the moment
// 3.256407, ends at the last character: it only loads when the line is read
// whole.
std::string LineOfWidth(std::size_t width) {
  std::string line = "3 Li 7 0 0 stable 3";
  const std::string moment = "3.256407";
  // The fixed text takes 19 characters and the moment 8, so a width of 79 gets 52 blanks. The
  // width must be at least 28: at 27 the spin and the moment would run together, and below that
  // the unsigned subtraction wraps around.
  line.append(width - line.size() - moment.size(), ' ');
  return line + moment;
}

struct LoadCase {
  const char* description;
  std::string content;
  std::vector<Level> levels;  // magnetic moments in nuclear magnetons

  // Names the case in failure messages.
  friend void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.description; }
};

// What a data line yields when its very first token is missing or unreadable. A line of blanks and
// one that starts with " #3" both end up here, as neither is empty nor has # as its first
// character.
const Level zero{0, 0, 0.0, 0, 0.0};
const Level lithium7{3, 7, 0.0, 3, 3.256407};
const Level helium3{2, 3, 0.0, 1, -2.12762531};

// Tokens are read from left to right and the first bad one ends the record: fields before it keep
// their values, it and the later ones stay 0. A number must use up its whole token, so 2.5 is no
// spin of 2. The widths around 64 KiB place the cut: 8 characters more drops the moment entirely,
// 4 more leaves "3.25" and 7 more leaves "3", and neither remnant may pass for a moment.
const LoadCase loadCases[] = {
    {"a full line sets every field, the energy exactly as written",
     "5 B 10 0.718 0.707 ns 2 0.63\n",
     {{5, 10, 0.718, 2, 0.63}}},
    {"only the first character makes a comment",
     "# 3 Li 7 0 0 stable 3 3.256407\n #3 Li 7 0 0 stable 3 3.256407\n",
     {zero}},
    {"comment and empty lines alone give an empty table", "# header\n\n#\n\n# end\n", {}},
    {"empty lines are skipped wherever they stand",
     "\n3 Li 7 0 0 stable 3 3.256407\n\n\n2 He 3 0 0 stable 1 -2.12762531\n\n",
     {lithium7, helium3}},
    {"a line of blanks is a data line", "   \n \t \n", {zero, zero}},
    {"tokens after the eighth are ignored", "3 Li 7 0 0 stable 3 3.256407 9 extra\n", {lithium7}},
    {"a line of 79 characters is read whole", LineOfWidth(79) + "\n", {lithium7}},
    {"a longer line is read whole and the next line stays a record of its own",
     LineOfWidth(300) + "\n2 He 3 0 0 stable 1 -2.12762531\n",
     {lithium7, helium3}},
    {"of a longer line the first 64 KiB are kept", LineOfWidth(64 * 1024) + "\n", {lithium7}},
    {"the rest of the line is read and dropped, even at the end of the file",
     LineOfWidth(64 * 1024 + 8) + "\n2 He 3 0 0 stable 1 -2.12762531\n" + LineOfWidth(200000),
     {{3, 7, 0.0, 3, 0.0}, helium3, {3, 7, 0.0, 3, 0.0}}},
    {"a moment that the bound cuts is unreadable, not the shorter number left of it",
     LineOfWidth(64 * 1024 + 4) + "\n" + LineOfWidth(64 * 1024 + 7) + "\n",
     {{3, 7, 0.0, 3, 0.0}, {3, 7, 0.0, 3, 0.0}}},
    {"a last line without a newline is loaded",
     "3 Li 7 0 0 stable 3 3.256407\n2 He 3 0 0 stable 1 -2.12762531",
     {lithium7, helium3}},
    {"records keep file order, sorted or not",
     "8 O 17 0 0 stable 5 -1.89379\n3 Li 7 0 0 stable 3 3.256407\n",
     {{8, 17, 0.0, 5, -1.89379}, lithium7}},
    {"explicit plus signs and exponents are numbers",
     "+5 B +10 7.18e-1 7.07E-1 ns +2 +6.3e-1\n",
     {{5, 10, 0.718, 2, 0.63}}},
    {"a missing token leaves it and everything after it 0",
     "5 B 10 0.718\n",
     {{5, 10, 0.718, 0, 0.0}}},
    {"an unreadable atomic number leaves the whole record 0",
     "five B 10 0.718 0.707 ns 2 0.63\n",
     {zero}},
    {"an atomic number beyond int is unreadable",
     "99999999999 B 10 0.718 0.707 ns 2 0.63\n",
     {zero}},
    {"an unreadable mass number", "5 B ten 0.718 0.707 ns 2 0.63\n", {{5, 0, 0.0, 0, 0.0}}},
    {"an energy with trailing letters is unreadable",
     "5 B 10 0.718MeV 0.707 ns 2 0.63\n",
     {{5, 10, 0.0, 0, 0.0}}},
    {"the half-life is not interpreted, so a slip in it costs nothing",
     "8 O 13 0 8..6 ms 3 1.3892\n",
     {{8, 13, 0.0, 3, 1.3892}}},
    {"a spin that is not a whole number",
     "5 B 10 0.718 0.707 ns 2.5 0.63\n",
     {{5, 10, 0.718, 0, 0.0}}},
    {"an unreadable moment", "5 B 10 0.718 0.707 ns 2 (0.63)\n", {{5, 10, 0.718, 2, 0.0}}},
};

class LoadingTest : public zqtest::IsotopeTableTest,
                    public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadingTest, MakesOneRecordPerDataLineSilently) {
  const LoadCase& c = GetParam();
  // Starts before LoadFrom, because the table loads, and would print, while it is being
  // constructed.
  zqtest::ZqcoutCapture capture;
  const auto table = LoadFrom(c.content);

  std::vector<Level> expected = c.levels;
  // Levels are compared with exact equality, so the expected moments get the same single
  // multiplication as the loaded ones instead of a rounded product written by hand. The copy is
  // needed because the case itself is const.
  for (Level& level : expected) level.magneticMoment *= ZqIsotopeMagneticMomentTable::nuclearMagneton;
  std::vector<Level> loaded;
  // A fresh property supplies the reference for lifetime and isomer level, which loading must
  // leave alone even though the line has a half-life.
  const ZqIsotopeProperty defaults;
  for (const ZqIsotopeProperty* record : table->GetRecordList()) {
    ASSERT_NE(record, nullptr);
    loaded.push_back(Level::Of(*record));
    EXPECT_EQ(record->GetLifetime(), defaults.GetLifetime());
    EXPECT_EQ(record->GetIsomerLevel(), defaults.GetIsomerLevel());
  }
  // Comparing whole vectors checks the number of records and their order as well as their values.
  EXPECT_EQ(loaded, expected);
  EXPECT_EQ(capture.str(), "");
  EXPECT_TRUE(ZqInternalTestHooks::ExceptionCalls().empty());
}

INSTANTIATE_TEST_SUITE_P(Lines, LoadingTest, ::testing::ValuesIn(loadCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

using LoadedTableTest = zqtest::IsotopeTableTest;

// A moment of 0 and one that the file does not give are told apart.
TEST_F(LoadedTableTest, TellsWhichRecordsMomentTheFileGave) {
  // In order: a moment, an explicit 0, a line that ends before the moment, a moment in brackets,
  // and one that the 64 KiB bound cuts to "3.25". The last three all store 0, just as the second
  // does, so the stored value alone cannot tell them apart.
  const auto table = LoadFrom(
      "5 B 10 0.718 0.707 ns 2 0.63\n"
      "5 B 11 0 0 stable 3 0\n"
      "5 B 12 0 0.02 s 2\n"
      "5 B 13 0 0.017 s 3 (2.6)\n" +
      LineOfWidth(64 * 1024 + 4) + "\n");
  const std::vector<ZqIsotopeProperty*>& records = table->GetRecordList();
  ASSERT_EQ(records.size(), 5u);
  EXPECT_TRUE(table->IsMomentRead(records[0]));
  EXPECT_TRUE(table->IsMomentRead(records[1]));
  EXPECT_FALSE(table->IsMomentRead(records[2]));
  EXPECT_FALSE(table->IsMomentRead(records[3]));
  EXPECT_FALSE(table->IsMomentRead(records[4]));
  const ZqIsotopeProperty other;
  // A record that is not one of the table's own gets false, and so does null.
  EXPECT_FALSE(table->IsMomentRead(&other));
  EXPECT_FALSE(table->IsMomentRead(nullptr));
}

TEST_F(LoadedTableTest, StoresOneNuclearMagnetonInInternalUnits) {
  EXPECT_EQ(ZqIsotopeMagneticMomentTable::levelTolerance, 0.001);
  EXPECT_EQ(ZqIsotopeMagneticMomentTable::nuclearMagneton, 3.1524512340455254e-11);
  const auto table = LoadFrom("1 H 1 0 0 stable 1 1\n");
  ASSERT_EQ(table->GetRecordList().size(), 1u);
  // The file gives a moment of 1, and multiplying by 1 is exact, so the stored value must equal
  // the constant to the last bit.
  EXPECT_EQ(table->GetRecordList()[0]->GetMagneticMoment(), 3.1524512340455254e-11);
  EXPECT_EQ(table->GetName(), "MagneticMoment");
  EXPECT_EQ(table->GetVerboseLevel(), 0);
}

}  // namespace
