// Several hundred real particles go through the text files and back: the
// files written after retrieval are the files written before, byte for byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "TextFilesTestSupport.hh"
#include "ZqParticleDefinition.hh"
#include "ZqParticleTable.hh"
#include "ZqTestSupport.hh"
#include "ZqTextPPReporter.hh"
#include "ZqTextPPRetriever.hh"

namespace {

namespace fs = std::filesystem;

// One row of the particle table, by column name.
using Row = std::map<std::string, std::string>;

std::vector<std::string> SplitCommas(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  if (!line.empty() && line.back() == ',') fields.emplace_back();
  return fields;
}

std::vector<Row> ReadRows(const fs::path& path) {
  std::ifstream in(path);
  std::vector<std::string> header;
  std::vector<Row> rows;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line.front() == '#') continue;
    if (header.empty()) {
      header = SplitCommas(line);
      continue;
    }
    const std::vector<std::string> fields = SplitCommas(line);
    Row row;
    for (std::size_t i = 0; i < header.size() && i < fields.size(); ++i) row[header[i]] = fields[i];
    rows.push_back(std::move(row));
  }
  return rows;
}

// The table gives one name for a particle and its anti-particle and leaves
// the charge out of it; both are added so that every name is unique.
std::string ParticleName(const Row& row, int id, int thirds) {
  std::string name = (id < 0 && row.at("Anti") == "1" ? "anti-" : "") + row.at("Name");
  if (thirds >= 6) return name + "++";
  if (thirds > 0) return name + "+";
  if (thirds <= -6) return name + "--";
  if (thirds < 0) return name + "-";
  return name + "0";
}

// "1/2" is 1, "1" is 2; empty or 5 is undefined.
int DoubledIsospin(const std::string& isospin) {
  if (isospin.empty() || isospin == "5") return -1;
  const auto slash = isospin.find('/');
  if (slash != std::string::npos) return std::stoi(isospin.substr(0, slash));
  return 2 * std::stoi(isospin);
}

// Hadron ids end in 2J + 1; quarks, leptons and bosons are known by id.
int DoubledSpin(int id) {
  const int code = std::abs(id);
  if (code < 100) return code <= 18 ? 1 : code == 25 ? 0 : 2;
  return code % 10 > 0 ? code % 10 - 1 : 0;
}

int ParityOrUndefined(const std::string& value) { return value == "5" ? 0 : std::stoi(value); }

ZqParticleProperties Properties(const Row& row) {
  const int id = std::stoi(row.at("ID"));
  const int thirds = std::stoi(row.at("Charge"));
  const double mass = std::stod(row.at("Mass"));
  const double width = std::stod(row.at("Width"));
  return {.name = ParticleName(row, id, thirds),
          .encoding = id,
          .mass = mass > 0 ? mass : 0.0,
          .width = width > 0 ? width : 0.0,
          .charge = thirds / 3.0,
          .doubledSpin = DoubledSpin(id),
          .doubledIsospin = DoubledIsospin(row.at("I")),
          .parity = ParityOrUndefined(row.at("P")),
          .cParity = ParityOrUndefined(row.at("C")),
          .lifetime = width > 0 ? 6.582119569e-13 / width : 0.0};
}

class ReferenceRoundTripTest : public zqtest::CatalogueTest {};

TEST_F(ReferenceRoundTripTest, RealParticlesComeBackToTheSameFiles) {
  const fs::path table = zqtest::ReferenceData("pdg/particle2026.csv");
  ZQ_REQUIRE_REFERENCE_DATA(table);
  std::vector<std::string> namesWithDirectory;
  for (const Row& row : ReadRows(table)) {
    const ZqParticleDefinition* particle = Insert(Properties(row));
    ASSERT_NE(particle, nullptr) << "duplicate name for id " << row.at("ID");
    if (particle->GetParticleName().find('/') != std::string::npos) {
      namesWithDirectory.push_back(particle->GetParticleName());
    }
  }
  ASSERT_GT(ZqParticleTable::GetParticleTable()->Size(), 600u);
  std::sort(namesWithDirectory.begin(), namesWithDirectory.end());

  zqtest::TemporaryDirectory before;
  zqtest::TemporaryDirectory after;
  // A name such as "J/psi(1S)0" asks for a subdirectory that does not exist;
  // such files are not written, and must be the only ones.
  const auto unwrittenNames = [](const ZqTextPPReporter& reporter, const std::string& base) {
    std::vector<std::string> names;
    for (const std::string& path : reporter.GetUnwrittenFiles()) {
      names.push_back(path.substr(base.size(), path.size() - base.size() - 4));
    }
    std::sort(names.begin(), names.end());
    return names;
  };
  zqtest::ZqcoutCapture capture;
  {
    ZqTextPPReporter reporter;
    reporter.FillList("all");
    reporter.Print(before.option());
    EXPECT_EQ(unwrittenNames(reporter, before.option()), namesWithDirectory);
  }
  {
    ZqTextPPRetriever retriever;
    retriever.Retrieve(before.option());
  }
  // Thirds of e come back as eight digits: the retrieval did change values.
  EXPECT_EQ(ZqParticleTable::GetParticleTable()->FindParticle("d-")->GetCharge(), -3.3333333e-01);
  {
    ZqTextPPReporter reporter;
    reporter.FillList("all");
    reporter.Print(after.option());
    EXPECT_EQ(unwrittenNames(reporter, after.option()), namesWithDirectory);
  }
  EXPECT_EQ(capture.str(), "");

  const std::vector<std::string> files = zqtest::FilesBelow(before.path());
  EXPECT_EQ(files.size(), ZqParticleTable::GetParticleTable()->Size() - namesWithDirectory.size());
  EXPECT_EQ(zqtest::FilesBelow(after.path()), files);
  for (const std::string& file : files) {
    EXPECT_EQ(zqtest::ReadFile(after.path() / file), zqtest::ReadFile(before.path() / file))
        << file;
  }
}

}  // namespace
