// Look-ups by atomic number, mass number and excitation energy, and the
// lifecycle of a table: copies are empty, assignment changes nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "IsotopeTableTest.hh"
#include "ZqIsotopeMagneticMomentTable.hh"
#include "ZqToolkitTestHooks.hh"

namespace {

using zqtest::Level;

// Record index in the comment of each line.
const char* const levelsFile =
    "# Z symbol A energy half-life unit 2J moment\n"
    "0 NN 1 0 10.2 m 1 -1.9130427\n"        // 0
    "5 B 10 100 1 ps 4 0.5\n"               // 1
    "5 B 10 0 0 stable 6 1.8004636\n"       // 2 ground state after an excited one
    "5 B 10 100 2 ps 8 0.9\n"               // 3 same level as 1: shadowed
    "6 C 12 -5 1 ps 2 1.0\n"                // 4 negative energy
    "8 O 17 0 0 stable 5 -1.89379\n"        // 5
    "5 B 11 0 0 stable 3 2.688378\n";       // 6 after a greater atomic number

// Cannot clash with a record index, as those start at 0.
constexpr int none = -1;
// Every ordered comparison with it is false, so it can never pass the tolerance test.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

struct LookupCase {
  const char* description;
  int atomicNumber;
  int atomicMass;
  double energy;
  int found;  // record index, or none

  // Names the case in failure messages.
  friend void PrintTo(const LookupCase& c, std::ostream* out) { *out << c.description; }
};

// The tolerance is a thousandth of the record's own energy, not of the energy asked for. A record
// at 100 accepts 99.9 to 100.1, one at 0 accepts only 0, and one at -5 accepts nothing, since
// -0.005 is below any distance. The look-up for 5, 11 fails although record 6 has those numbers:
// the walk stops at record 4, whose atomic number 6 is already greater than 5.
const LookupCase lookupCases[] = {
    {"the exact energy matches", 5, 10, 100.0, 1},
    {"one thousandth below matches", 5, 10, 99.9, 1},
    {"one thousandth above matches", 5, 10, 100.1, 1},
    {"clearly below does not match", 5, 10, 99.0, none},
    {"clearly above does not match", 5, 10, 101.0, none},
    {"a ground state matches 0", 5, 10, 0.0, 2},
    {"a ground state matches nothing but 0", 5, 10, 0.0001, none},
    {"the first record of the atomic numbers", 0, 1, 0.0, 0},
    {"a record beyond other atomic numbers", 8, 17, 0.0, 5},
    {"a negative energy never matches", 6, 12, -5.0, none},
    {"an energy that is not a number matches nothing", 5, 10, notANumber, none},
    {"a record after a greater atomic number is not found", 5, 11, 0.0, none},
    {"an unknown mass number", 5, 12, 0.0, none},
    {"an atomic number between those of the file", 7, 14, 0.0, none},
    {"an atomic number beyond the file", 9, 19, 0.0, none},
};

class LookupTest : public zqtest::IsotopeTableTest,
                   public ::testing::WithParamInterface<LookupCase> {
 protected:
  // Copies the values out, so a later snapshot shows any change made to the records in between.
  // Lifetime and isomer level are not part of a Level and go unchecked here.
  static std::vector<Level> Snapshot(const ZqIsotopeMagneticMomentTable& table) {
    std::vector<Level> levels;
    for (const ZqIsotopeProperty* record : table.GetRecordList()) {
      levels.push_back(Level::Of(*record));
    }
    return levels;
  }
};

TEST_P(LookupTest, GetAndFindAgreeAndChangeNothing) {
  const LookupCase& c = GetParam();
  const auto table = LoadFrom(levelsFile);
  // Fatal, because the cases use their record index on this list without a further check.
  ASSERT_EQ(table->GetRecordList().size(), 7u);
  const auto before = Snapshot(*table);
  // The table's own pointer, so the comparison below demands the record itself and not an equal
  // copy.
  ZqIsotopeProperty* const expected = c.found == none ? nullptr : table->GetRecordList()[c.found];

  zqtest::ZqcoutCapture capture;
  EXPECT_EQ(table->GetIsotope(c.atomicNumber, c.atomicMass, c.energy), expected);
  // GetIsotope writes the dump of the record it finds and nothing on a miss; FindIsotope, checked
  // further down, stays silent either way.
  EXPECT_EQ(capture.str(), expected ? zqtest::DumpText(*expected) : "");

  ZqIsotopeProperty wanted;
  wanted.SetAtomicNumber(c.atomicNumber);
  wanted.SetAtomicMass(c.atomicMass);
  wanted.SetEnergy(c.energy);
  // No record in the file has this spin or the moment below, so if FindIsotope copied the match
  // into its argument, it would show.
  wanted.SetDoubledSpin(99);
  wanted.SetMagneticMoment(42.0);
  wanted.SetLifetime(7.0);
  wanted.SetIsomerLevel(3);
  // Drops the dump that GetIsotope left, which would otherwise be blamed on FindIsotope.
  capture.clear();
  EXPECT_EQ(table->FindIsotope(&wanted), expected != nullptr);
  EXPECT_EQ(capture.str(), "");
  EXPECT_EQ(wanted.GetAtomicNumber(), c.atomicNumber);
  EXPECT_EQ(wanted.GetAtomicMass(), c.atomicMass);
  // NaN is unequal even to itself, so that case needs the second test.
  EXPECT_TRUE(wanted.GetEnergy() == c.energy || std::isnan(c.energy));
  EXPECT_EQ(wanted.GetDoubledSpin(), 99);
  EXPECT_EQ(wanted.GetMagneticMoment(), 42.0);
  EXPECT_EQ(wanted.GetLifetime(), 7.0);
  EXPECT_EQ(wanted.GetIsomerLevel(), 3);

  EXPECT_EQ(Snapshot(*table), before);
  EXPECT_TRUE(ZqInternalTestHooks::ExceptionCalls().empty());
}

INSTANTIATE_TEST_SUITE_P(Levels, LookupTest, ::testing::ValuesIn(lookupCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// A caller may edit a record through the handle that GetIsotope gave it; the
// look-ups then answer as a walk over the records as they now stand.
struct EditCase {
  const char* description;
  // The list is const but the records it points to are not, so an edit changes the table's own
  // records in place.
  std::function<void(const std::vector<ZqIsotopeProperty*>&)> edit;
  int atomicNumber;
  int atomicMass;
  double energy;
  int found;  // record index, or none

  // Names the case in failure messages.
  friend void PrintTo(const EditCase& c, std::ostream* out) { *out << c.description; }
};

// With record 1 moved to 200, its window is only 0.2 wide on either side, so a look-up at 100
// passes it by and reaches record 3. With record 0 at atomic number 9, a look-up for 5 stops at
// the very first record. Where records 0 and 5 hold equal values, the earlier one wins.
const EditCase editCases[] = {
    {"an excited level given to O-17 is found at its new energy",
     [](const auto& records) { records[5]->SetEnergy(0.871); }, 8, 17, 0.871, 5},
    {"and no longer at its old one", [](const auto& records) { records[5]->SetEnergy(0.871); }, 8,
     17, 0.0, none},
    {"a new mass number", [](const auto& records) { records[2]->SetAtomicMass(12); }, 5, 12, 0.0,
     2},
    {"a record moved to a greater atomic number stops the walk early",
     [](const auto& records) { records[0]->SetAtomicNumber(9); }, 5, 10, 100.0, none},
    {"a shadowed level comes to light when the first one moves",
     [](const auto& records) { records[1]->SetEnergy(200.0); }, 5, 10, 100.0, 3},
    {"a record assigned another's values",
     [](const auto& records) { *records[0] = *records[5]; }, 8, 17, 0.0, 0},
    {"a copy edited changes nothing",
     [](const auto& records) {
       ZqIsotopeProperty copy = *records[5];
       copy.SetEnergy(0.871);
     },
     8, 17, 0.0, 5},
};

class RecordEditTest : public zqtest::IsotopeTableTest,
                       public ::testing::WithParamInterface<EditCase> {
 protected:
  // The first record of the level as the description's walk finds it.
  static int Walk(const std::vector<ZqIsotopeProperty*>& records, int z, int a, double energy) {
    for (std::size_t i = 0; i < records.size(); ++i) {
      const ZqIsotopeProperty& r = *records[i];
      // Ends the walk rather than skipping the record, so what follows a greater atomic number is
      // out of reach even when it would match.
      if (r.GetAtomicNumber() > z) return none;
      if (r.GetAtomicNumber() < z || r.GetAtomicMass() != a) continue;
      if (ZqIsotopeMagneticMomentTable::levelTolerance * r.GetEnergy() >=
          std::fabs(r.GetEnergy() - energy)) {
        return static_cast<int>(i);
      }
    }
    return none;
  }
};

TEST_P(RecordEditTest, LookUpsFollowTheRecordsAsTheyAreNow) {
  const EditCase& c = GetParam();
  const auto table = LoadFrom(levelsFile);
  // A reference to the table's list, so the index found and the walk below both work on the edited
  // records.
  const std::vector<ZqIsotopeProperty*>& records = table->GetRecordList();
  zqtest::ZqcoutCapture capture;
  // A look-up before the edit, as a caller that takes the handle makes one.
  ASSERT_EQ(table->GetIsotope(8, 17, 0.0), records[5]);

  c.edit(records);

  // Runs both look-ups, requires them to agree, and turns the handle into an index. A handle from
  // outside the list would give the list's size, which no expected index equals.
  const auto foundBy = [&](int z, int a, double energy) {
    ZqIsotopeProperty* found = table->GetIsotope(z, a, energy);
    ZqIsotopeProperty wanted;
    wanted.SetAtomicNumber(z);
    wanted.SetAtomicMass(a);
    wanted.SetEnergy(energy);
    EXPECT_EQ(table->FindIsotope(&wanted), found != nullptr);
    const auto at = std::find(records.begin(), records.end(), found);
    return found ? static_cast<int>(at - records.begin()) : none;
  };
  EXPECT_EQ(foundBy(c.atomicNumber, c.atomicMass, c.energy), c.found);
  // The indices stored in lookupCases hold only for unedited records, so here the walk over the
  // edited ones supplies the expected answer.
  for (const LookupCase& probe : lookupCases) {
    EXPECT_EQ(foundBy(probe.atomicNumber, probe.atomicMass, probe.energy),
              Walk(records, probe.atomicNumber, probe.atomicMass, probe.energy))
        << probe.description;
  }
}

INSTANTIATE_TEST_SUITE_P(Edits, RecordEditTest, ::testing::ValuesIn(editCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

using TableLifecycleTest = LookupTest;

TEST_F(TableLifecycleTest, ACopyIsEmptyAndItsEndLeavesTheOriginalWhole) {
  const auto original = LoadFrom(levelsFile);
  // Differs from the 0 a new table starts with, so the check on the copy proves that the level was
  // taken over.
  original->SetVerboseLevel(3);
  const auto before = Snapshot(*original);
  // A copy must not load: with no variable set, loading would warn.
  UnsetDataFile();
  {
    // The inner block ends the copy before the original is examined again. Had the two shared
    // their records, the copy's end could have taken them away from the original.
    ZqIsotopeMagneticMomentTable copy(*original);
    EXPECT_EQ(copy.GetName(), "MagneticMoment");
    EXPECT_EQ(copy.GetVerboseLevel(), 3);
    EXPECT_TRUE(copy.GetRecordList().empty());
    zqtest::ZqcoutCapture capture;
    for (const LookupCase& c : lookupCases) {
      EXPECT_EQ(copy.GetIsotope(c.atomicNumber, c.atomicMass, c.energy), nullptr) << c.description;
    }
    EXPECT_EQ(capture.str(), "");
  }
  EXPECT_TRUE(ZqInternalTestHooks::ExceptionCalls().empty());
  EXPECT_EQ(Snapshot(*original), before);
  zqtest::ZqcoutCapture capture;
  EXPECT_EQ(original->GetIsotope(5, 10, 100.0), original->GetRecordList()[1]);
}

TEST_F(TableLifecycleTest, AssignmentChangesNothingInTheTarget) {
  const auto target = LoadFrom(levelsFile);
  target->SetVerboseLevel(2);
  // Plain auto copies the list of pointers. A reference would compare the target's list with
  // itself after the assignment and could never fail.
  const auto records = target->GetRecordList();
  const auto levels = Snapshot(*target);
  // LoadFrom numbers its files, so this does not overwrite the one the target came from.
  const auto source = LoadFrom("3 Li 7 0 0 stable 3 3.256407\n");
  source->SetVerboseLevel(5);

  *target = *source;

  EXPECT_EQ(target->GetRecordList(), records);
  EXPECT_EQ(Snapshot(*target), levels);
  EXPECT_EQ(target->GetVerboseLevel(), 2);
  EXPECT_EQ(target->GetName(), "MagneticMoment");
  EXPECT_EQ(source->GetRecordList().size(), 1u);
  zqtest::ZqcoutCapture capture;
  // Lithium-7 is only in the source, so finding it here would mean that records had come across.
  EXPECT_EQ(target->GetIsotope(3, 7, 0.0), nullptr);
  EXPECT_EQ(target->GetIsotope(8, 17, 0.0), records[5]);
}

TEST(IsotopePropertyTest, DumpInfoDescribesTheLevelOnOneLine) {
  ZqIsotopeProperty record;
  record.SetAtomicNumber(5);
  record.SetAtomicMass(10);
  record.SetEnergy(0.718);
  const std::string text = zqtest::DumpText(record);
  // Must come first and be fatal: for an empty text the next check would compare npos with a size
  // of 0 minus 1, which wraps to the same value, and pass.
  ASSERT_FALSE(text.empty());
  // The first newline is also the last character, so there is exactly one and it ends the text.
  EXPECT_EQ(text.find('\n'), text.size() - 1);
  EXPECT_NE(text.find("Z = 5"), std::string::npos) << text;
  EXPECT_NE(text.find("A = 10"), std::string::npos) << text;
  EXPECT_NE(text.find("0.718"), std::string::npos) << text;
}

}  // namespace
