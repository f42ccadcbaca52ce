// The magnetic moment data file that the project ships, against the evaluated
// table of nuclear magnetic dipole moments.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ZqIsotopeMagneticMomentTable.hh"
#include "ZqTestSupport.hh"

namespace {

struct MomentRecord {
  int atomicNumber = 0;
  std::string element;
  int atomicMass = 0;
  double energy = 0;
  std::string halfLife;
  std::string halfLifeUnit;
  int doubledSpin = 0;
  double moment = 0;
};

std::vector<MomentRecord> ReadMoments(const std::filesystem::path& path) {
  std::vector<MomentRecord> records;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    MomentRecord r;
    fields >> r.atomicNumber >> r.element >> r.atomicMass >> r.energy >> r.halfLife >>
        r.halfLifeUnit >> r.doubledSpin >> r.moment;
    EXPECT_TRUE(fields) << "unreadable line in " << path << ": " << line;
    records.push_back(r);
  }
  return records;
}

const MomentRecord* FindLevel(const std::vector<MomentRecord>& records, const MomentRecord& level) {
  for (const MomentRecord& r : records) {
    if (r.atomicNumber == level.atomicNumber && r.atomicMass == level.atomicMass &&
        r.energy == level.energy) {
      return &r;
    }
  }
  return nullptr;
}

class ShippedMomentsTest : public ::testing::Test {
 protected:
  const std::vector<MomentRecord> shipped = ReadMoments(ZQ_SHIPPED_MOMENTS_FILE);
};

TEST_F(ShippedMomentsTest, EveryRecordAgreesWithTheEvaluatedTable) {
  const std::filesystem::path path = zqtest::ReferenceData("nuclear-moments/magnetic_moments.txt");
  ZQ_REQUIRE_REFERENCE_DATA(path);
  const std::vector<MomentRecord> reference = ReadMoments(path);
  ASSERT_FALSE(shipped.empty());
  for (const MomentRecord& record : shipped) {
    SCOPED_TRACE(record.element + "-" + std::to_string(record.atomicMass) + " at " +
                 std::to_string(record.energy) + " MeV");
    const MomentRecord* expected = FindLevel(reference, record);
    ASSERT_NE(expected, nullptr) << "not in the evaluated table";
    EXPECT_EQ(record.element, expected->element);
    EXPECT_EQ(record.halfLife + " " + record.halfLifeUnit,
              expected->halfLife + " " + expected->halfLifeUnit);
    EXPECT_EQ(record.doubledSpin, expected->doubledSpin);
    EXPECT_NEAR(record.moment, expected->moment, 1e-6 * std::abs(expected->moment));
  }
}

TEST_F(ShippedMomentsTest, HoldsEveryStableIsotopeWithAMomentUpToCalcium) {
  const std::filesystem::path path = zqtest::ReferenceData("nuclear-moments/magnetic_moments.txt");
  ZQ_REQUIRE_REFERENCE_DATA(path);
  for (const MomentRecord& level : ReadMoments(path)) {
    if (level.atomicNumber < 1 || level.atomicNumber > 20 || level.halfLifeUnit != "stable" ||
        level.moment == 0) {
      continue;
    }
    EXPECT_NE(FindLevel(shipped, level), nullptr)
        << level.element << "-" << level.atomicMass << " is missing";
  }
}

// The isotope table's look-up stops at the first record beyond the wanted
// atomic number, so a record out of order would never be found.
TEST_F(ShippedMomentsTest, IsInAscendingAtomicNumberAndLoadsWhole) {
  for (std::size_t i = 1; i < shipped.size(); ++i) {
    EXPECT_LE(shipped[i - 1].atomicNumber, shipped[i].atomicNumber) << "record " << i;
  }
  ::setenv("ZQIONMAGNETICMOMENT", ZQ_SHIPPED_MOMENTS_FILE, 1);
  ZqIsotopeMagneticMomentTable table;
  ::unsetenv("ZQIONMAGNETICMOMENT");
  EXPECT_EQ(table.GetRecordList().size(), shipped.size());
  for (const MomentRecord& record : shipped) {
    // The look-up's tolerance is relative to the level's energy, so a level
    // that the table gives a negative energy (one In-122 isomer, whose
    // energy is only known relative to another) cannot be found.
    if (record.energy < 0) continue;
    ZqIsotopeProperty wanted;
    wanted.SetAtomicNumber(record.atomicNumber);
    wanted.SetAtomicMass(record.atomicMass);
    wanted.SetEnergy(record.energy);
    EXPECT_TRUE(table.FindIsotope(&wanted)) << record.element << "-" << record.atomicMass;
  }
}

}  // namespace
