// The PDG's own editions applied to the built-in set, which data/generate
// makes from particle2026.csv: the 2026 mass_width file changes nothing, and
// the 2025 one gives every particle of the set what particle2025.csv gives
// it, changing exactly the particles whose values differ between the
// editions.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CatalogueComparison.hh"
#include "CatalogueConsistency.hh"
#include "CatalogueSnapshot.hh"
#include "MassWidthUpdate.hh"
#include "ZqCatalogueMarks.hh"
#include "ZqParticleDefinition.hh"
#include "ZqParticleTable.hh"
#include "ZqStandardParticleSet.hh"
#include "ZqTestSupport.hh"

namespace {

// The columns of particleYYYY.csv that the update brings in, in MeV; -1 is
// not given.
struct TableRow {
  double mass, massUpper, massLower, width, widthUpper, widthLower;
  bool operator==(const TableRow&) const = default;
};

std::map<int, TableRow> ReadParticleTable(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);  // the edition
  std::getline(in, line);  // ID,Mass,MassUpper,MassLower,Width,WidthUpper,WidthLower,...
  EXPECT_EQ(line.rfind("ID,Mass,MassUpper,MassLower,Width,WidthUpper,WidthLower,", 0), 0u);
  std::map<int, TableRow> rows;
  while (std::getline(in, line)) {
    std::vector<double> fields;
    std::istringstream words(line);
    for (std::string field; fields.size() < 7 && std::getline(words, field, ',');) {
      fields.push_back(std::strtod(field.c_str(), nullptr));
    }
    rows[static_cast<int>(fields.at(0))] = {fields[1], fields[2], fields[3],
                                            fields[4], fields[5], fields[6]};
  }
  return rows;
}

class PdgUpdateReferenceTest : public ::testing::Test {
 protected:
  // The built-in set before and after the edition's mass_width file.
  void Apply(const std::string& edition) {
    ZqStandardParticleSet::Insert();
    before = ZqTool::TakeSnapshot();
    const ZqMassWidthFile::ReadResult file = ZqTool::ReadMassWidthFile(
        zqtest::ReferenceData("pdg/mass_width_" + edition + ".txt").string());
    ASSERT_TRUE(file.read) << file.error;
    ZqTool::MassWidthUpdate update(file.entries);
    update.Apply();
    // The table and the mass_width file hold the same particles.
    EXPECT_TRUE(update.LackedCodes().empty());
    after = ZqTool::TakeSnapshot();
  }

  std::vector<ZqTool::ParticleSnapshot> before, after;
};

TEST_F(PdgUpdateReferenceTest, The2026EditionChangesNothingInTheBuiltInSet) {
  const auto file = zqtest::ReferenceData("pdg/mass_width_2026.txt");
  ZQ_REQUIRE_REFERENCE_DATA(file);
  Apply("2026");
  const ZqTool::CatalogueComparison comparison(before, after);
  for (const auto& difference : comparison.Differences()) {
    ADD_FAILURE() << ZqTool::CatalogueComparison::Line(difference);
  }
}

TEST_F(PdgUpdateReferenceTest, The2025EditionGivesTheValuesOfTheTable2025) {
  const auto file = zqtest::ReferenceData("pdg/mass_width_2025.txt");
  const auto table2025 = zqtest::ReferenceData("pdg/particle2025.csv");
  const auto table2026 = zqtest::ReferenceData("pdg/particle2026.csv");
  ZQ_REQUIRE_REFERENCE_DATA(file);
  ZQ_REQUIRE_REFERENCE_DATA(table2025);
  ZQ_REQUIRE_REFERENCE_DATA(table2026);
  const std::map<int, TableRow> rows = ReadParticleTable(table2025);
  const std::map<int, TableRow> previous = ReadParticleTable(table2026);
  Apply("2025");

  // Every value that the table gives, as it gives it.
  std::size_t checked = 0;
  for (const ZqTool::ParticleSnapshot& particle : after) {
    const ZqParticleProperties& p = particle.properties;
    const auto row = rows.find(p.encoding);
    if (row == rows.end()) continue;
    const TableRow& expected = row->second;
    const ZqCatalogueMarks::Marks& own = particle.marks;
    if (expected.mass >= 0) {
      EXPECT_EQ(p.mass, expected.mass) << p.name;
      if (expected.massUpper >= 0) {
        ASSERT_TRUE(own.massError) << p.name;
        EXPECT_EQ(*own.massError,
                  (ZqCatalogueMarks::Errors{expected.massUpper, expected.massLower}))
            << p.name;
      }
    }
    if (expected.width >= 0) {
      EXPECT_EQ(p.width, expected.width) << p.name;
      if (expected.widthUpper >= 0) {
        ASSERT_TRUE(own.widthError) << p.name;
        EXPECT_EQ(*own.widthError,
                  (ZqCatalogueMarks::Errors{expected.widthUpper, expected.widthLower}))
            << p.name;
      }
      if (!p.stable && p.width > 0) {
        EXPECT_EQ(p.lifetime, ZqTool::hbar / p.width) << p.name;
      }
    }
    ++checked;
  }
  EXPECT_EQ(checked, rows.size());

  // What changed is the particles whose rows differ between the editions,
  // and in them nothing but masses, widths, their errors and lifetimes.
  std::set<int> differing;
  for (const auto& [code, row] : rows) {
    if (!(row == previous.at(code))) differing.insert(code);
  }
  EXPECT_FALSE(differing.empty());
  const ZqTool::CatalogueComparison comparison(before, after);
  std::set<int> changed;
  const std::set<std::string> updated{"mass", "width", "lifetime", "mass_error", "width_error"};
  for (const auto& difference : comparison.Differences()) {
    changed.insert(difference.now->properties.encoding);
    const std::string line = ZqTool::CatalogueComparison::Line(difference);
    std::string name, property;
    std::istringstream(line) >> name >> property;
    EXPECT_TRUE(updated.contains(property)) << line;
  }
  EXPECT_EQ(changed, differing);
  EXPECT_TRUE(comparison.OnlyInOld().empty() && comparison.OnlyInNew().empty());
}

}  // namespace
