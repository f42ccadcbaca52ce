// The built-in standard set against the Particle Data Group's 2026 table, and
// the physics that its decay channels and anti-particles must respect.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ZqCatalogueFile.hh"
#include "ZqCatalogueMarks.hh"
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
  if (id >= 1 && id <= 8) return 1;    // quarks
  if (id >= 11 && id <= 18) return 1;  // leptons
  if (id >= 21 && id <= 24) return 2;  // gauge bosons
  if (id == 25) return 0;              // the Higgs boson
  if (id == 130 || id == 310) return 0;
  return id % 10 - 1;
}

// Charges of d, u, s, c, b and t, in thirds of the positron charge.
constexpr int quarkThirds[6] = {-1, 2, -1, 2, -1, 2};

double QuarkContentCharge(const ZqParticleDefinition& particle) {
  int thirds = 0;
  for (int flavour = 0; flavour < 6; ++flavour) {
    thirds += quarkThirds[flavour] *
              (particle.GetQuarkContent(flavour) - particle.GetAntiQuarkContent(flavour));
  }
  return thirds / 3.0;
}

bool HasQuarkContent(const ZqParticleDefinition& particle) {
  for (int flavour = 0; flavour < 6; ++flavour) {
    if (particle.GetQuarkContent(flavour) != 0 || particle.GetAntiQuarkContent(flavour) != 0) {
      return true;
    }
  }
  return false;
}

double RatioSum(const ZqDecayTable& table) {
  double sum = 0.0;
  for (int i = 0; i < table.GetChannelCount(); ++i) sum += table.GetDecayChannel(i)->GetBR();
  return sum;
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
  // Every entry of the table is in the set.
  for (const auto& [encoding, entry] : review) {
    EXPECT_NE(ZqParticleTable::GetParticleTable()->FindParticle(encoding), nullptr) << encoding;
  }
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

// The names that the set has always given, which programs, catalogue files
// and text property files use, with the particles they stand for; in the
// order of their families, particle before anti-particle.
// clang-format off
const std::pair<const char*, int> namesOfOld[] = {
    {"e-", 11}, {"e+", -11}, {"mu-", 13}, {"mu+", -13},
    {"tau-", 15}, {"tau+", -15}, {"nu_e", 12}, {"anti_nu_e", -12},
    {"nu_mu", 14}, {"anti_nu_mu", -14}, {"nu_tau", 16}, {"anti_nu_tau", -16},
    {"gamma", 22}, {"gluon", 21}, {"W+", 24}, {"W-", -24},
    {"Z0", 23}, {"pi+", 211}, {"pi-", -211}, {"pi0", 111},
    {"K+", 321}, {"K-", -321}, {"K0", 311}, {"anti_K0", -311},
    {"K0S", 310}, {"K0L", 130}, {"eta", 221}, {"eta'", 331},
    {"rho+", 213}, {"rho-", -213}, {"rho0", 113}, {"omega", 223},
    {"phi", 333}, {"D+", 411}, {"D-", -411}, {"D0", 421},
    {"anti_D0", -421}, {"Ds+", 431}, {"Ds-", -431}, {"J/psi", 443},
    {"B+", 521}, {"B-", -521}, {"B0", 511}, {"anti_B0", -511},
    {"Upsilon", 553}, {"proton", 2212}, {"anti_proton", -2212}, {"neutron", 2112},
    {"anti_neutron", -2112}, {"lambda", 3122}, {"anti_lambda", -3122}, {"sigma+", 3222},
    {"anti_sigma+", -3222}, {"sigma0", 3212}, {"anti_sigma0", -3212}, {"sigma-", 3112},
    {"anti_sigma-", -3112}, {"xi0", 3322}, {"anti_xi0", -3322}, {"xi-", 3312},
    {"anti_xi-", -3312}, {"omega-", 3334}, {"anti_omega-", -3334}, {"lambda_c+", 4122},
    {"anti_lambda_c+", -4122}, {"deuteron", 1000010020}, {"triton", 1000010030},
    {"He3", 1000020030}, {"alpha", 1000020040},
};
// clang-format on

TEST_F(StandardParticleSetTest, HoldsTheParticlesThatHostsAskFor) {
  for (const auto& [name, encoding] : namesOfOld) {
    const ZqParticleDefinition* particle = Find(name);
    ASSERT_NE(particle, nullptr) << name;
    EXPECT_EQ(particle->GetPDGEncoding(), encoding) << name;
  }
  // Names of the whole table: the table's name with its charge suffix.
  for (const char* name :
       {"H0", "t", "anti_b", "Delta(1232)++", "anti_Delta(1232)++", "B(s)0", "anti_B(s)0",
        "Lambda(b)0", "K*(892)-", "psi(2S)", "Upsilon(4S)", "Sigma(c)(2455)++", "(ud)(0)"}) {
    EXPECT_NE(Find(name), nullptr) << name;
  }
  // Inserting again adds nothing and keeps what is there.
  EXPECT_EQ(ZqStandardParticleSet::Insert(), 0u);
}

// A catalogue file loads all or nothing; the set still adds everything that
// the catalogue does not hold, and leaves what it holds as it is.
TEST_F(StandardParticleSetTest, KeepsWhatTheCatalogueHoldsAlready) {
  const std::size_t whole = Particles().size();
  ZqParticleTable::GetParticleTable()->RemoveAll();
  Insert({.name = "pi+", .encoding = 211, .type = "mine", .mass = 1.0});
  EXPECT_EQ(ZqStandardParticleSet::Insert(), whole - 1);
  const ZqParticleDefinition* mine = Find("pi+");
  EXPECT_EQ(mine->GetParticleType(), "mine");
  EXPECT_EQ(mine->GetDecayTable(), nullptr);
  ASSERT_NE(Find("pi-"), nullptr);
  EXPECT_NE(Find("pi-")->GetDecayTable(), nullptr);
}

// Every particle gets its text file and its page: no name splits into two
// words or two daughters, and none but J/psi (which has a file name of its
// own) holds a "/".
TEST_F(StandardParticleSetTest, NamesAreSafeInFilesAndCatalogues) {
  for (const ZqParticleDefinition* particle : Particles()) {
    const std::string& name = particle->GetParticleName();
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(name.find_first_of(std::string(" \t\n\r,\0", 6)), std::string::npos) << name;
    if (name != "J/psi") {
      EXPECT_EQ(name.find('/'), std::string::npos) << name;
    }
    EXPECT_NE(name.front(), '#') << name;
  }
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
    EXPECT_EQ(anti->GetWidth(), particle->GetWidth());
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
    if (table == nullptr) continue;
    EXPECT_FALSE(parent->IsStable()) << parent->GetParticleName();
    for (int i = 0; i < table->GetChannelCount(); ++i) {
      ZqVDecayChannel* channel = table->GetDecayChannel(i);
      SCOPED_TRACE(parent->GetParticleName() + " channel " + std::to_string(i));
      EXPECT_GT(channel->GetBR(), 0.0);
      double charge = 0.0;
      double mass = 0.0;
      for (int d = 0; d < channel->GetNumberOfDaughters(); ++d) {
        const ZqParticleDefinition* daughter = channel->GetDaughter(d);
        ASSERT_NE(daughter, nullptr) << channel->GetDaughterName(d) << " is not in the set";
        charge += daughter->GetCharge();
        mass += daughter->GetMass();
      }
      // Quark charges are thirds, which binary sums only approximately.
      EXPECT_NEAR(charge, parent->GetCharge(), 1e-9);
      EXPECT_LE(mass, parent->GetMass());
    }
    EXPECT_LE(RatioSum(*table), 1.0 + 1e-9) << parent->GetParticleName();
  }
}

// A table sums to 1 within 0.01 unless the set marks it partial, and a table
// marked partial really is: its listed modes leave out more than 0.01.
TEST_F(StandardParticleSetTest, DecayTablesAreCompleteUnlessMarkedPartial) {
  std::set<ZqString> partial;
  for (const ZqParticleDefinition* particle : Particles()) {
    if (!ZqCatalogueMarks::GetMarks().IsPartial(particle->GetParticleName())) continue;
    partial.insert(particle->GetParticleName());
    EXPECT_NE(particle->GetDecayTable(), nullptr) << particle->GetParticleName();
  }
  EXPECT_EQ(partial.size(), 12u);
  for (const ZqParticleDefinition* particle : Particles()) {
    const ZqDecayTable* table = particle->GetDecayTable();
    if (table == nullptr) continue;
    const double sum = RatioSum(*table);
    if (partial.count(particle->GetParticleName()) != 0) {
      EXPECT_LT(sum, 0.99) << particle->GetParticleName();
    } else {
      EXPECT_NEAR(sum, 1.0, 0.01) << particle->GetParticleName();
    }
  }
  // The inclusive heavy-flavour decays are the ones that cannot be listed whole.
  EXPECT_EQ(partial.count("B+"), 1u);
  EXPECT_EQ(partial.count("anti_D0"), 1u);
  // These have whole tables, quark pairs and gluons included.
  for (const char* name :
       {"mu-",    "tau+",     "t",     "W+",      "Z0",      "H0",           "pi0",
        "K+",     "K0S",      "K0L",   "eta",     "eta'",    "rho0",         "omega",
        "phi",    "K*(892)0", "J/psi", "Upsilon", "neutron", "lambda",       "anti_sigma+",
        "sigma0", "sigma-",   "xi0",   "xi-",     "omega-",  "Delta(1232)+", "D*(2010)+",
        "triton"}) {
    ASSERT_NE(Find(name), nullptr) << name;
    EXPECT_NE(Find(name)->GetDecayTable(), nullptr) << name;
    EXPECT_EQ(partial.count(name), 0u) << name;
  }
}

// A hadron's charge is that of its quarks, and so is a nucleus's, whose
// content counts the quarks of its nucleons.
TEST_F(StandardParticleSetTest, ChargesAgreeWithQuarkContent) {
  for (const ZqParticleDefinition* particle : Particles()) {
    const std::string& type = particle->GetParticleType();
    SCOPED_TRACE(particle->GetParticleName());
    if (type == "meson" || type == "baryon" || type == "diquark" || type == "quark" ||
        type == "nucleus") {
      EXPECT_TRUE(HasQuarkContent(*particle));
      EXPECT_NEAR(QuarkContentCharge(*particle), particle->GetCharge(), 1e-9);
    } else {
      EXPECT_FALSE(HasQuarkContent(*particle));
    }
  }
}

// The set is its built-in catalogue file: writing the catalogue gives the
// file's particle and channel lines, and the file's trailer counts them.
TEST_F(StandardParticleSetTest, IsTheCatalogueFileItIsBuiltFrom) {
  std::ostringstream written;
  ASSERT_TRUE(ZqCatalogueFile::Write(written).written);
  std::vector<std::string> fromFile;
  std::vector<std::string> fromCatalogue;
  std::istringstream file(zqtest::ReadFile(ZQ_STANDARD_PARTICLES_FILE));
  std::string lastComment;
  for (std::string line; std::getline(file, line);) {
    if (line.rfind('#', 0) == 0) {
      lastComment = line;
    } else {
      fromFile.push_back(line);
    }
  }
  std::istringstream catalogue(written.str());
  for (std::string line; std::getline(catalogue, line);) {
    if (line.rfind('#', 0) != 0) fromCatalogue.push_back(line);
  }
  const auto particleLines = std::count_if(
      fromFile.begin(), fromFile.end(), [](const auto& l) { return l.rfind("particle ", 0) == 0; });
  EXPECT_EQ(lastComment, "# end: " + std::to_string(particleLines) + " particles, " +
                             std::to_string(fromFile.size() - particleLines) + " channels");
  // Names are unique: every particle line became a particle.
  EXPECT_EQ(Particles().size(), static_cast<std::size_t>(particleLines));
  std::sort(fromFile.begin(), fromFile.end());
  std::sort(fromCatalogue.begin(), fromCatalogue.end());
  EXPECT_EQ(fromCatalogue, fromFile);
}

// The masses and widths that the Review does not give are marked unknown,
// and so is every lifetime that no width above 0 gives, but for the stable
// particles'; each such value stays 0.
TEST_F(StandardParticleSetTest, ValuesTheReviewDoesNotGiveAreMarkedUnknown) {
  std::map<ZqCatalogueMarks::Value, std::size_t> unknown;
  const ZqCatalogueMarks& marks = ZqCatalogueMarks::GetMarks();
  for (const ZqParticleDefinition* particle : Particles()) {
    SCOPED_TRACE(particle->GetParticleName());
    const unsigned values = marks.Of(particle->GetParticleName()).unknown;
    EXPECT_EQ(values, marks.UnknownValues(*particle));
    for (const ZqCatalogueMarks::Value value :
         {ZqCatalogueMarks::mass, ZqCatalogueMarks::width, ZqCatalogueMarks::lifetime}) {
      if ((values & value) != 0) ++unknown[value];
    }
    const bool lifetimeGiven =
        particle->IsStable() || particle->GetWidth() > 0 || particle->GetLifetime() > 0;
    EXPECT_EQ((values & ZqCatalogueMarks::lifetime) == 0, lifetimeGiven);
  }
  EXPECT_EQ(unknown[ZqCatalogueMarks::mass], 75u);
  EXPECT_EQ(unknown[ZqCatalogueMarks::width], 108u);
  EXPECT_TRUE(marks.IsUnknown(*Find("tau'-"), ZqCatalogueMarks::mass));
  EXPECT_TRUE(marks.IsUnknown(*Find("(ud)(0)"), ZqCatalogueMarks::mass));
  EXPECT_TRUE(marks.IsUnknown(*Find("K0"), ZqCatalogueMarks::width));
  EXPECT_FALSE(marks.IsUnknown(*Find("K0"), ZqCatalogueMarks::mass));
  EXPECT_EQ(marks.Of("e-").unknown, 0u);
  EXPECT_EQ(marks.Of("pi+").unknown, 0u);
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
