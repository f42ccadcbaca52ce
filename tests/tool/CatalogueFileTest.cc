// The catalogue file: what a line means, the errors that name FILE:LINE, the
// all-or-nothing load, and the write that loads back to the same bytes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <ostream>
#include <sstream>
#include <string>

#include "ZqCatalogueFile.hh"
#include "ZqDecayTable.hh"
#include "ZqParticleDefinition.hh"
#include "ZqParticleTable.hh"
#include "ZqStandardParticleSet.hh"
#include "ZqTestSupport.hh"
#include "ZqVDecayChannel.hh"

namespace {

class CatalogueFileTest : public zqtest::CatalogueTest {
 protected:
  static ZqCatalogueFile::LoadResult LoadText(const std::string& text,
                                              const std::string& name = "test.cat") {
    std::istringstream in(text);
    return ZqCatalogueFile::Load(in, name);
  }

  static std::string WrittenCatalogue() {
    std::ostringstream out;
    EXPECT_TRUE(ZqCatalogueFile::Write(out).written);
    return out.str();
  }

  static ZqParticleTable* Catalogue() { return ZqParticleTable::GetParticleTable(); }
};

// Every key with a value other than its default, in the order Write uses.
const char* const everyKey =
    "# Zelqar particle catalogue: 2 particles\n"
    "# units: MeV, ns, positron charge, MeV per internal flux unit (mu)\n"
    "particle J/psi encoding=443 type=meson mass=3096.9000000000001 width=0.092600000000000002 "
    "charge=0 2J=2 "
    "2I=0 P=-1 C=-1 mu=0 lifetime=7.1081204848812089e-12 stable=0 shortlived=1 "
    "quarks=0,0,0,1,0,0 antiquarks=0,0,0,1,0,0 anti=443\n"
    "decay J/psi br=0.059700000000000003 kinematics=phase_space daughters=e+,e-\n"
    "decay J/psi br=0.10000000000000001 kinematics=two_body daughters=\n"
    "particle e- encoding=11 type=lepton mass=nan width=inf charge=-1 2J=1 2I=-1 P=0 C=0 "
    "mu=-5.7948999999999998e-08 lifetime=-inf stable=1 shortlived=0 quarks=-1,2,3,4,5,6 "
    "antiquarks=0,0,0,0,0,7 anti=-11\n";

TEST_F(CatalogueFileTest, WritingWhatWasLoadedGivesTheSameBytes) {
  const ZqCatalogueFile::LoadResult result = LoadText(everyKey);
  ASSERT_TRUE(result.loaded) << result.error;
  EXPECT_EQ(result.particleCount, 2u);
  EXPECT_EQ(WrittenCatalogue(), everyKey);
}

TEST_F(CatalogueFileTest, TheBuiltInSetSurvivesWriteLoadWrite) {
  ZqStandardParticleSet::Insert();
  const std::string first = WrittenCatalogue();
  Catalogue()->RemoveAll();
  const ZqCatalogueFile::LoadResult result = LoadText(first);
  ASSERT_TRUE(result.loaded) << result.error;
  EXPECT_EQ(WrittenCatalogue(), first);
}

TEST_F(CatalogueFileTest, LeftOutKeysTakeTheirDefaults) {
  ASSERT_TRUE(LoadText("particle x encoding=7 type=thing\n").loaded);
  const ZqParticleDefinition* x = Catalogue()->FindParticle("x");
  ASSERT_NE(x, nullptr);
  const ZqParticleProperties& p = x->GetProperties();
  EXPECT_EQ(p.encoding, 7);
  EXPECT_EQ(p.type, "thing");
  EXPECT_EQ(p.mass, 0.0);
  EXPECT_EQ(p.doubledSpin, 0);
  EXPECT_EQ(p.doubledIsospin, -1);
  EXPECT_EQ(p.parity, 0);
  EXPECT_FALSE(p.stable);
  EXPECT_EQ(p.quarks, (std::array<int, 6>{}));
  EXPECT_EQ(p.antiEncoding, 0);
  EXPECT_EQ(x->GetDecayTable(), nullptr);
}

TEST_F(CatalogueFileTest, ReadsCommentsBlanksTabsAndSignedNumbers) {
  const char* text =
      "\n"
      "   # an indented comment\n"
      "\t\n"
      "particle\tp  encoding=2212\t type=baryon P=+1 charge=+1 mass=0x1p3\n";
  ASSERT_TRUE(LoadText(text).loaded);
  const ZqParticleDefinition* p = Catalogue()->FindParticle("p");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetParity(), 1);
  EXPECT_EQ(p->GetCharge(), 1.0);
  EXPECT_EQ(p->GetMass(), 8.0);
}

TEST_F(CatalogueFileTest, ChannelsKeepTheOrderOfTheirLinesWhereverTheParentStands) {
  const char* text =
      "decay pi+ br=0.25 daughters=mu+,nu_mu\n"
      "particle pi+ encoding=211 type=meson\n"
      "particle mu+ encoding=-13 type=lepton\n"
      "decay pi+ br=0.75 kinematics=odd daughters=nobody\n";
  ASSERT_TRUE(LoadText(text).loaded);
  const ZqDecayTable* table = Catalogue()->FindParticle("pi+")->GetDecayTable();
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->GetChannelCount(), 2);
  ZqVDecayChannel* first = table->GetDecayChannel(0);
  ZqVDecayChannel* second = table->GetDecayChannel(1);
  EXPECT_EQ(first->GetBR(), 0.25);
  EXPECT_EQ(first->GetKinematicsName(), "phase_space");
  EXPECT_EQ(first->GetDaughter(0), Catalogue()->FindParticle("mu+"));
  EXPECT_EQ(first->GetDaughter(1), nullptr);  // a name the catalogue does not hold
  EXPECT_EQ(second->GetKinematicsName(), "odd");
  EXPECT_EQ(second->GetDaughterName(0), "nobody");
  EXPECT_EQ(Catalogue()->FindParticle("mu+")->GetDecayTable(), nullptr);
}

struct BadFile {
  const char* description;
  std::string text;
  std::string error;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const BadFile& c, std::ostream* out) { *out << c.description; }

const std::string good = "particle ok encoding=1 type=t\n";

const BadFile badFiles[] = {
    {"unknown keyword", good + "# fine\n\nparticles x encoding=1 type=t\n",
     "bad.cat:4: unknown keyword 'particles'"},
    {"particle without a name", "particle\n", "bad.cat:1: missing particle name"},
    {"decay without a parent", good + "decay\n", "bad.cat:2: missing parent particle name"},
    {"token without '='", "particle x encoding=1 type=t heavy\n",
     "bad.cat:1: 'heavy' is not key=value"},
    {"token without a key", "particle x encoding=1 type=t =3\n",
     "bad.cat:1: '=3' is not key=value"},
    {"unknown particle key", "particle x encoding=1 type=t spin=1\n",
     "bad.cat:1: unknown key 'spin'"},
    {"unknown decay key", good + "decay ok br=1 daughters= ratio=1\n",
     "bad.cat:2: unknown key 'ratio'"},
    {"key given twice", "particle x encoding=1 type=t mass=1 mass=1\n",
     "bad.cat:1: key 'mass' given twice"},
    {"real with trailing text", "particle x encoding=1 type=t mass=1.5GeV\n",
     "bad.cat:1: value '1.5GeV' of 'mass' is not a real number"},
    {"empty real", "particle x encoding=1 type=t width=\n",
     "bad.cat:1: value '' of 'width' is not a real number"},
    {"real ratio", good + "decay ok br=half daughters=\n",
     "bad.cat:2: value 'half' of 'br' is not a real number"},
    {"fractional integer", "particle x encoding=1 type=t 2J=0.5\n",
     "bad.cat:1: value '0.5' of '2J' is not a decimal integer"},
    {"integer beyond int", "particle x encoding=2147483648 type=t\n",
     "bad.cat:1: value '2147483648' of 'encoding' is not a decimal integer"},
    {"hexadecimal integer", "particle x encoding=0x10 type=t\n",
     "bad.cat:1: value '0x10' of 'encoding' is not a decimal integer"},
    {"flag other than 0 or 1", "particle x encoding=1 type=t stable=yes\n",
     "bad.cat:1: value 'yes' of 'stable' is not 0 or 1"},
    {"five quark counts", "particle x encoding=1 type=t quarks=1,0,0,0,0\n",
     "bad.cat:1: value '1,0,0,0,0' of 'quarks' is not six integers separated by commas"},
    {"empty quark count", "particle x encoding=1 type=t antiquarks=1,,0,0,0,0\n",
     "bad.cat:1: value '1,,0,0,0,0' of 'antiquarks' is not six integers separated by commas"},
    {"missing encoding", "particle x type=t\n", "bad.cat:1: missing required key 'encoding'"},
    {"missing type", "particle x encoding=1\n", "bad.cat:1: missing required key 'type'"},
    {"empty type", "particle x encoding=1 type=\n", "bad.cat:1: value of 'type' is empty"},
    {"missing ratio", good + "decay ok daughters=\n", "bad.cat:2: missing required key 'br'"},
    {"missing daughters", good + "decay ok br=1\n", "bad.cat:2: missing required key 'daughters'"},
    {"empty daughter name", good + "decay ok br=1 daughters=a,,b\n",
     "bad.cat:2: value 'a,,b' of 'daughters' is not names separated by commas"},
    {"empty kinematics", good + "decay ok br=1 kinematics= daughters=\n",
     "bad.cat:2: value of 'kinematics' is empty"},
    {"particle given twice", good + "\nparticle ok encoding=2 type=u\n",
     "bad.cat:3: particle 'ok' given twice (first on line 1)"},
    {"decay of an unnamed parent", good + "decay nobody br=1 daughters=ok\n",
     "bad.cat:2: no particle line names the parent 'nobody'"},
    {"particle the catalogue already holds", good + "particle kept encoding=3 type=t\n",
     "bad.cat:2: particle 'kept' is already in the catalogue"},
};

class BadFileTest : public CatalogueFileTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadFileTest, NamesFileAndLineAndLoadsNothing) {
  const BadFile& c = GetParam();
  Catalogue()->Insert({.name = "kept", .encoding = 99, .type = "t"});
  const ZqCatalogueFile::LoadResult result = LoadText(c.text, "bad.cat");
  EXPECT_FALSE(result.loaded);
  EXPECT_EQ(result.error, c.error);
  EXPECT_EQ(result.particleCount, 0u);
  EXPECT_EQ(Catalogue()->Size(), 1u);
  EXPECT_NE(Catalogue()->FindParticle("kept"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(CatalogueFile, BadFileTest, ::testing::ValuesIn(badFiles),
                         [](const auto& info) {
                           std::string name = info.param.description;
                           for (char& c : name)
                             c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

TEST_F(CatalogueFileTest, AFileThatCannotBeReadIsNamed) {
  zqtest::TemporaryDirectory directory;
  const std::string missing = (directory.path() / "missing.cat").string();
  EXPECT_EQ(ZqCatalogueFile::Load(missing).error, missing + ": cannot be opened");
  EXPECT_EQ(ZqCatalogueFile::Load(directory.path().string()).error,
            directory.path().string() + ": cannot be read");
  EXPECT_EQ(Catalogue()->Size(), 0u);
}

TEST_F(CatalogueFileTest, LoadsFromAPathAndNamesItInErrors) {
  zqtest::TemporaryDirectory directory;
  const std::string path = (directory.path() / "two.cat").string();
  zqtest::WriteFile(path, good + "particle ok2 encoding=2 type=t mass=x\n");
  EXPECT_EQ(ZqCatalogueFile::Load(path).error,
            path + ":2: value 'x' of 'mass' is not a real number");
  zqtest::WriteFile(path, good);
  EXPECT_TRUE(ZqCatalogueFile::Load(path).loaded);
  EXPECT_NE(Catalogue()->FindParticle("ok"), nullptr);
}

TEST_F(CatalogueFileTest, WriteRefusesWhatWouldNotLoadAgainAndWritesNothing) {
  struct Case {
    ZqParticleProperties particle;
    std::vector<std::string> daughters;
    std::string error;
  };
  const Case cases[] = {
      {{.name = "two words", .type = "t"}, {}, "the name of particle 'two words' is not one word"},
      {{.name = "x", .type = "a\ttype"}, {}, "the type of particle 'x' is not one word"},
      {{.name = "y", .type = ""}, {}, "the type of particle 'y' is not one word"},
      {{.name = "z", .type = "t"},
       {"a,b"},
       "a daughter name of particle 'z' is not one word without commas"},
  };
  for (const Case& c : cases) {
    Catalogue()->RemoveAll();
    ZqParticleDefinition* particle = Insert(c.particle);
    if (!c.daughters.empty()) AddChannel(particle, "phase_space", 1.0, c.daughters);
    std::ostringstream out;
    const ZqCatalogueFile::WriteResult result = ZqCatalogueFile::Write(out);
    EXPECT_FALSE(result.written) << c.error;
    EXPECT_EQ(result.error, c.error);
    EXPECT_EQ(out.str(), "");
  }
}

}  // namespace
