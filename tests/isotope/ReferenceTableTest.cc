// The table over the measured moments: every level is loaded as the file gives
// it, and every look-up returns what a plain walk over the records returns.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "IsotopeTableTest.hh"
#include "ZqIsotopeMagneticMomentTable.hh"
#include "ZqToolkitTestHooks.hh"

namespace {

using zqtest::Level;

// The levels of the file, read independently of the table.
std::vector<Level> ReadLevels(const std::filesystem::path& path) {
  std::vector<Level> levels;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line.front() == '#') continue;
    std::istringstream tokens(line);
    Level level{};
    std::string symbol, halfLife, unit;
    tokens >> level.atomicNumber >> symbol >> level.atomicMass >> level.energy >> halfLife >>
        unit >> level.doubledSpin >> level.magneticMoment;
    levels.push_back(level);
  }
  return levels;
}

// The look-up rule applied straight to the records.
const ZqIsotopeProperty* PlainWalk(const std::vector<ZqIsotopeProperty*>& records, int z, int a,
                                   double energy) {
  for (const ZqIsotopeProperty* record : records) {
    if (record->GetAtomicNumber() > z) return nullptr;
    if (record->GetAtomicNumber() < z || record->GetAtomicMass() != a) continue;
    const double e = record->GetEnergy();
    if (ZqIsotopeMagneticMomentTable::levelTolerance * e >= std::fabs(e - energy)) return record;
  }
  return nullptr;
}

using ReferenceTableTest = zqtest::IsotopeTableTest;

TEST_F(ReferenceTableTest, FindsEveryMeasuredLevelAsAPlainWalkWould) {
  const auto path = zqtest::ReferenceData("nuclear-moments/magnetic_moments.txt");
  ZQ_REQUIRE_REFERENCE_DATA(path);
  const std::vector<Level> levels = ReadLevels(path);
  ASSERT_EQ(levels.size(), 2050u);

  SetDataFile(path.string());
  ZqIsotopeMagneticMomentTable table;
  EXPECT_TRUE(ZqInternalTestHooks::ExceptionCalls().empty());
  const std::vector<ZqIsotopeProperty*>& records = table.GetRecordList();
  ASSERT_EQ(records.size(), levels.size());

  zqtest::ZqcoutCapture capture;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    Level expected = levels[i];
    expected.magneticMoment *= ZqIsotopeMagneticMomentTable::nuclearMagneton;
    ASSERT_EQ(Level::Of(*records[i]), expected) << "line " << i;

    const ZqIsotopeProperty* walked =
        PlainWalk(records, expected.atomicNumber, expected.atomicMass, expected.energy);
    if (expected.energy < 0.0) {
      // The tolerance window of a negative energy is empty.
      EXPECT_EQ(walked, nullptr) << "line " << i;
    } else {
      ASSERT_NE(walked, nullptr) << "line " << i << " " << expected;
      // An earlier level within the tolerance may shadow this one, never a later.
      EXPECT_LE(std::find(records.begin(), records.end(), walked) - records.begin(),
                static_cast<std::ptrdiff_t>(i))
          << "line " << i;
    }
    EXPECT_EQ(table.GetIsotope(expected.atomicNumber, expected.atomicMass, expected.energy),
              walked)
        << "line " << i << " " << expected;
    EXPECT_EQ(table.FindIsotope(records[i]), walked != nullptr) << "line " << i;
  }
}

}  // namespace
