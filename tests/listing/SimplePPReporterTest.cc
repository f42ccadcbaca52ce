// The console reporter writes each listed record's own text and one line end.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ios>
#include <locale>
#include <streambuf>
#include <string>

#include "ZqParticlePropertyData.hh"
#include "ZqParticlePropertyTable.hh"
#include "ZqSimplePPReporter.hh"
#include "ZqTestSupport.hh"
#include "Zqcout.hh"

namespace {

class SimplePPReporterTest : public zqtest::CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    InsertStandardParticles();
  }

  // What the record itself writes, for comparison.
  static std::string RecordText(const std::string& name) {
    zqtest::ZqcoutCapture capture;
    ZqParticlePropertyTable::GetParticlePropertyTable()->GetParticleProperty(name)->Print();
    return capture.str();
  }
};

TEST_F(SimplePPReporterTest, WritesNothingForAnEmptyList) {
  ZqSimplePPReporter reporter;
  zqtest::ZqcoutCapture capture;
  reporter.Print("");
  reporter.FillList("no such particle");
  reporter.Print("all");
  EXPECT_EQ(capture.str(), "");
}

TEST_F(SimplePPReporterTest, WritesEachRecordFollowedByExactlyOneLineEnd) {
  ZqSimplePPReporter reporter;
  reporter.FillList("proton");
  zqtest::ZqcoutCapture capture;
  reporter.Print("");
  EXPECT_EQ(capture.str(), RecordText("proton") + "\n");
}

TEST_F(SimplePPReporterTest, IgnoresTheOptionAndLeavesTheListAsItWas) {
  ZqSimplePPReporter reporter;
  reporter.FillList("lepton");
  const auto listBefore = reporter.GetRecordList();

  zqtest::ZqcoutCapture capture;
  reporter.Print("");
  const std::string first = capture.str();
  capture.clear();
  reporter.Print("some/dir comment");

  EXPECT_EQ(capture.str(), first);
  EXPECT_EQ(reporter.GetRecordList(), listBefore);
}

TEST_F(SimplePPReporterTest, WritesAllInDictionaryOrder) {
  ZqSimplePPReporter reporter;
  reporter.FillList("all");
  zqtest::ZqcoutCapture capture;
  reporter.Print("");
  std::string expected;
  for (const char* name :
       {"J/psi", "e+", "e-", "gamma", "mu+", "nu_mu", "pi+", "pi-", "pi0", "proton"}) {
    expected += RecordText(name) + "\n";
  }
  EXPECT_EQ(capture.str(), expected);
}

// The console shows numbers as the files do, whatever locale the host has set
// for itself: no digit grouping, a decimal point.
TEST_F(SimplePPReporterTest, WritesTheSameUnderAGermanLocale) {
  Insert({.name = "heavy", .encoding = 1000000, .type = "nucleus", .mass = 1234.5});
  ZqSimplePPReporter reporter;
  reporter.FillList("heavy");
  zqtest::ZqcoutCapture capture;
  reporter.Print("");
  const std::string classic = capture.str();
  capture.clear();

  std::locale german;
  ZQ_REQUIRE_GERMAN_LOCALE(german);
  const std::locale previous = std::locale::global(german);
  reporter.Print("");
  std::locale::global(previous);

  EXPECT_THAT(classic, ::testing::HasSubstr("PDG encoding 1000000 "));
  EXPECT_THAT(classic, ::testing::HasSubstr("mass 1234.5 MeV"));
  EXPECT_EQ(capture.str(), classic);
}

TEST_F(SimplePPReporterTest, FlushesEveryRecord) {
  ZqSimplePPReporter reporter;
  reporter.FillList("pi+");
  // A stream buffer that records when it is synchronised.
  struct CountingBuffer : std::stringbuf {
    int syncs = 0;
    int sync() override {
      ++syncs;
      return std::stringbuf::sync();
    }
  } counting;
  std::streambuf* previous = Zqcout.rdbuf(&counting);
  reporter.Print("");
  Zqcout.rdbuf(previous);
  EXPECT_GE(counting.syncs, 1);
  EXPECT_EQ(counting.str().back(), '\n');
}

// A host may tell the console to throw when it fails; the report then ends
// where the console did, and the exception stays inside the library.
TEST_F(SimplePPReporterTest, AConsoleThatThrowsLetsNoExceptionOut) {
  ZqSimplePPReporter reporter;
  ASSERT_TRUE(reporter.FillList("all"));
  struct RefusingBuffer : std::streambuf {
    int_type overflow(int_type) override { return traits_type::eof(); }
  } refusing;
  std::streambuf* const previous = Zqcout.rdbuf(&refusing);
  Zqcout.exceptions(std::ios::badbit);
  EXPECT_NO_THROW(reporter.Print(""));
  Zqcout.rdbuf(previous);
  Zqcout.exceptions(std::ios::goodbit);
  Zqcout.clear();
}

}  // namespace
