// The built-in standard set against the Particle Data Group's 2026 table, and
// the physics that its decay channels and anti-particles must respect.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ZqDecayTable.hh"
#include "ZqIsotopeMagneticMomentTable.hh"
#include "ZqParticleDefinition.hh"
#include "ZqParticleTable.hh"
#include "ZqStandardParticleSet.hh"
#include "ZqTestSupport.hh"
#include "ZqVDecayChannel.hh"

namespace {

// One row of particle2026.csv, in the catalogue's conventions.
struct ReviewEntry {
  double mass;  // 0 where the table gives none
  double width;
  double charge;
  int doubledIsospin;
  int parity;
  int cParity;
};

// In the table a mass or width of -1 means unknown, an I, P or C of 5 means
// undefined, and charges are in thirds of the positron charge.
int DoubledIsospin(const std::string& isospin) {
  if (isospin.empty() || isospin == "5") return -1;
  const auto slash = isospin.find('/');
  if (slash != std::string::npos) return std::stoi(isospin.substr(0, slash));
  return 2 * std::stoi(isospin);
}

int DefinedOrZero(const std::string& value) { return value == "5" ? 0 : std::stoi(value); }

double KnownOrZero(const std::string& value) {
  const double number = std::stod(value);
  return number < 0 ? 0.0 : number;
}

std::map<int, ReviewEntry> ReadReview(const std::filesystem::path& path) {
  std::map<int, ReviewEntry> entries;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#' || line.rfind("ID,", 0) == 0) continue;
    std::vector<std::string> fields;
    std::stringstream split(line);
    for (std::string field; std::getline(split, field, ',');) fields.push_back(field);
    if (fields.size() < 13) continue;
    entries[std::stoi(fields[0])] = {KnownOrZero(fields[1]),      KnownOrZero(fields[4]),
                                     std::stod(fields[12]) / 3.0, DoubledIsospin(fields[7]),
                                     DefinedOrZero(fields[9]),    DefinedOrZero(fields[10])};
  }
  return entries;
}

// The table has no spin column: a hadron's 2J + 1 is the last digit of its
// number, except for the K-short and K-long, whose numbers are special.
int ExpectedDoubledSpin(int encoding) {
  const int id = std::abs(encoding);
  if (id >= 11 && id <= 18) return 1;  // leptons
  if (id >= 21 && id <= 24) return 2;  // gauge bosons
  if (id == 130 || id == 310) return 0;
  return id % 10 - 1;
}

std::vector<const ZqParticleDefinition*> Particles() {
  std::vector<const ZqParticleDefinition*> particles;
  ZqParticleTable::Iterator* walk = ZqParticleTable::GetParticleTable()->GetIterator();
  walk->Reset();
  while (walk->Next()) particles.push_back(walk->Value());
  return particles;
}

class StandardParticleSetTest : public zqtest::CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    ZqStandardParticleSet::Insert();
  }

  static const ZqParticleDefinition* Find(const std::string& name) {
    return ZqParticleTable::GetParticleTable()->FindParticle(name);
  }
};

TEST_F(StandardParticleSetTest, MatchesTheReviewOfParticlePhysics) {
  const std::filesystem::path path = zqtest::ReferenceData("pdg/particle2026.csv");
  ZQ_REQUIRE_REFERENCE_DATA(path);
  const std::map<int, ReviewEntry> review = ReadReview(path);
  for (const ZqParticleDefinition* particle : Particles()) {
    SCOPED_TRACE(particle->GetParticleName());
    const auto entry = review.find(particle->GetPDGEncoding());
    if (entry == review.end()) {
      // Only the nuclei are beyond the table.
      EXPECT_EQ(particle->GetParticleType(), "nucleus");
      continue;
    }
    const ReviewEntry& expected = entry->second;
    EXPECT_DOUBLE_EQ(particle->GetMass(), expected.mass);
    EXPECT_DOUBLE_EQ(particle->GetWidth(), expected.width);
    EXPECT_DOUBLE_EQ(particle->GetCharge(), expected.charge);
    EXPECT_EQ(particle->GetDoubledSpin(), ExpectedDoubledSpin(particle->GetPDGEncoding()));
    EXPECT_EQ(particle->GetDoubledIsospin(), expected.doubledIsospin);
    EXPECT_EQ(particle->GetParity(), expected.parity);
    EXPECT_EQ(particle->GetCParity(), expected.cParity);
  }
}

TEST_F(StandardParticleSetTest, HoldsTheParticlesThatHostsAskFor) {
  for (const char* name :
       {"e-",    "e+",      "mu+",       "tau-",     "nu_mu",        "anti_nu_e", "gamma",
        "gluon", "W-",      "Z0",        "pi+",      "pi0",          "K0S",       "K0L",
        "eta'",  "rho0",    "omega",     "phi",      "D0",           "Ds-",       "J/psi",
        "B+",    "anti_B0", "Upsilon",   "proton",   "anti_neutron", "lambda",    "anti_sigma-",
        "xi0",   "omega-",  "lambda_c+", "deuteron", "triton",       "He3",       "alpha"}) {
    EXPECT_NE(Find(name), nullptr) << name;
  }
  EXPECT_EQ(Find("alpha")->GetPDGEncoding(), 1000020040);
  EXPECT_EQ(Find("He3")->GetPDGEncoding(), 1000020030);
  // Inserting again adds nothing and keeps what is there.
  EXPECT_EQ(ZqStandardParticleSet::Insert(), 0u);
}

TEST_F(StandardParticleSetTest, AntiParticlesMirrorTheirParticles) {
  for (const ZqParticleDefinition* particle : Particles()) {
    SCOPED_TRACE(particle->GetParticleName());
    const int antiEncoding = particle->GetAntiPDGEncoding();
    if (antiEncoding == 0) {
      // The set holds no anti-nuclei.
      EXPECT_EQ(particle->GetParticleType(), "nucleus");
      continue;
    }
    const ZqParticleDefinition* anti =
        ZqParticleTable::GetParticleTable()->FindParticle(antiEncoding);
    ASSERT_NE(anti, nullptr);
    EXPECT_EQ(anti->GetAntiPDGEncoding(), particle->GetPDGEncoding());
    EXPECT_EQ(anti->GetMass(), particle->GetMass());
    EXPECT_EQ(anti->GetLifetime(), particle->GetLifetime());
    EXPECT_EQ(anti->GetCharge(), -particle->GetCharge());
    EXPECT_EQ(anti->GetMagneticMoment(), -particle->GetMagneticMoment());
    if (anti == particle) continue;
    EXPECT_EQ(antiEncoding, -particle->GetPDGEncoding());
    for (int flavour = 0; flavour < 6; ++flavour) {
      EXPECT_EQ(anti->GetQuarkContent(flavour), particle->GetAntiQuarkContent(flavour));
    }
    ASSERT_EQ(anti->GetDecayTable() == nullptr, particle->GetDecayTable() == nullptr);
    if (anti->GetDecayTable() != nullptr) {
      EXPECT_EQ(anti->GetDecayTable()->GetChannelCount(),
                particle->GetDecayTable()->GetChannelCount());
    }
  }
}

TEST_F(StandardParticleSetTest, DecaysConserveChargeAndAreKinematicallyOpen) {
  for (const ZqParticleDefinition* parent : Particles()) {
    const ZqDecayTable* table = parent->GetDecayTable();
    if (table == nullptr) {
      EXPECT_TRUE(parent->IsStable() || parent->GetParticleName() == "gluon")
          << parent->GetParticleName() << " is unstable without decay channels";
      continue;
    }
    EXPECT_FALSE(parent->IsStable()) << parent->GetParticleName();
    double ratios = 0.0;
    for (int i = 0; i < table->GetChannelCount(); ++i) {
      ZqVDecayChannel* channel = table->GetDecayChannel(i);
      SCOPED_TRACE(parent->GetParticleName() + " channel " + std::to_string(i));
      EXPECT_GT(channel->GetBR(), 0.0);
      ratios += channel->GetBR();
      double charge = 0.0;
      double mass = 0.0;
      for (int d = 0; d < channel->GetNumberOfDaughters(); ++d) {
        const ZqParticleDefinition* daughter = channel->GetDaughter(d);
        ASSERT_NE(daughter, nullptr) << channel->GetDaughterName(d) << " is not in the set";
        charge += daughter->GetCharge();
        mass += daughter->GetMass();
      }
      EXPECT_EQ(charge, parent->GetCharge());
      EXPECT_LE(mass, parent->GetMass());
    }
    EXPECT_LE(ratios, 1.0 + 1e-9) << parent->GetParticleName();
  }
}

TEST_F(StandardParticleSetTest, LifetimesFollowFromWidths) {
  constexpr double hbar = 6.582119569e-13;  // MeV ns
  for (const ZqParticleDefinition* particle : Particles()) {
    if (particle->GetWidth() <= 0) continue;
    EXPECT_NEAR(particle->GetLifetime() * particle->GetWidth() / hbar, 1.0, 1e-12)
        << particle->GetParticleName();
  }
  // The triton has no width in the set; its 12.32 year half-life is a mean
  // life of 17.77 years.
  EXPECT_NEAR(Find("triton")->GetLifetime() / (365.25 * 86400e9), 17.774, 0.001);
}

// The moments are cross-checked in units that the set does not use: the
// electron's in Bohr magnetons and the muon's in muon magnetons, both
// formed from the set's own masses and the library's nuclear magneton.
TEST_F(StandardParticleSetTest, MagneticMomentsAreInTheToolkitsUnits) {
  const double nuclearMagneton = ZqIsotopeMagneticMomentTable::nuclearMagneton;
  const double protonMass = Find("proton")->GetMass();
  const double bohrMagneton = nuclearMagneton * protonMass / Find("e-")->GetMass();
  const double muonMagneton = nuclearMagneton * protonMass / Find("mu-")->GetMass();
  EXPECT_NEAR(Find("e-")->GetMagneticMoment() / bohrMagneton, -1.00115965218, 1e-9);
  EXPECT_NEAR(Find("mu-")->GetMagneticMoment() / muonMagneton, -1.00116592, 1e-7);
  EXPECT_NEAR(Find("proton")->GetMagneticMoment() / nuclearMagneton, 2.792847, 1e-6);
  EXPECT_NEAR(Find("neutron")->GetMagneticMoment() / nuclearMagneton, -1.913043, 1e-6);
  EXPECT_NEAR(Find("deuteron")->GetMagneticMoment() / nuclearMagneton, 0.857438, 1e-6);
  EXPECT_NEAR(Find("He3")->GetMagneticMoment() / nuclearMagneton, -2.127625, 1e-6);
  EXPECT_EQ(Find("alpha")->GetMagneticMoment(), 0.0);
}

}  // namespace
