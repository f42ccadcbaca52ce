// The retriever splits a property file into tokens at any white space and
// reads it in pieces: tokens that straddle the pieces of a long file, line
// ends of other systems, and a file that ends without a line feed all read
// as they would from a stream.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZqDecayTable.hh"
#include "ZqParticleDefinition.hh"
#include "ZqParticlePropertyData.hh"
#include "ZqParticlePropertyTable.hh"
#include "ZqParticleTable.hh"
#include "ZqTestSupport.hh"
#include "ZqTextPPRetriever.hh"
#include "ZqVDecayChannel.hh"

namespace {

const std::string kaonHead = "\nK+ 321\n1 0 -1 0\n0.6 0.0007 1\n3e-08\n";

class TextPPRetrieverReadingTest : public zqtest::CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    InsertStandardParticles();
    kaon = Insert({.name = "K+",
                   .encoding = 321,
                   .mass = 500.0,
                   .width = 0.5,
                   .charge = 1,
                   .doubledIsospin = 1,
                   .parity = -1,
                   .lifetime = 12.0});
    AddChannel(kaon, "phase_space", 0.5, {"mu+", "nu_mu"});
    AddChannel(kaon, "phase_space", 0.3, {"pi+", "pi-", "pi+"});
    AddChannel(kaon, "phase_space", 0.2, {"pi+", "pi0"});
  }

  // Reads the kaon's file with the given content into a fresh catalogue
  // state; true when the retriever took the file.
  bool ReadKaon(const std::string& content) {
    const double ratios[] = {0.5, 0.3, 0.2};
    for (int i = 0; i < 3; ++i) kaon->GetDecayTable()->GetDecayChannel(i)->SetBR(ratios[i]);
    kaon->SetMass(500.0);
    ZqParticlePropertyTable::GetParticlePropertyTable()->Clear();
    zqtest::WriteFile(directory.path() / "K+.txt", content);
    retriever.SparseOption(directory.option());
    return retriever.ModifyPropertyTable(kaon);
  }

  std::vector<double> KaonRatios() const {
    std::vector<double> ratios;
    for (int i = 0; i < 3; ++i)
      ratios.push_back(kaon->GetDecayTable()->GetDecayChannel(i)->GetBR());
    return ratios;
  }

  zqtest::TemporaryDirectory directory;
  ZqTextPPRetriever retriever;
  ZqParticleDefinition* kaon = nullptr;
};

TEST_F(TextPPRetrieverReadingTest, TokensThatStraddleThePiecesOfALongFileReadWhole) {
  zqtest::ZqcoutCapture capture;
  // Blank lines push the values, then the second channel line, across every
  // position around 16 KiB, where a reader taking the file in pieces has to
  // join a token from two of them.
  for (std::size_t blanks = 16340; blanks < 16400; ++blanks) {
    ASSERT_TRUE(ReadKaon(std::string(blanks, '\n') + kaonHead + "0.6 2\n0.4 3\n0.7 2\n")) << blanks;
    EXPECT_EQ(kaon->GetMass(), 600.0) << blanks;
    EXPECT_EQ(KaonRatios(), (std::vector<double>{0.6, 0.4, 0.7})) << blanks;
  }
  for (std::size_t padding = 16300; padding < 16380; ++padding) {
    ASSERT_TRUE(ReadKaon(kaonHead + "0.6 2 " + std::string(padding, 'x') + " \n0.4 3\n0.7 2\n"))
        << padding;
    EXPECT_EQ(KaonRatios(), (std::vector<double>{0.6, 0.4, 0.7})) << padding;
  }
  // A single token longer than several pieces.
  ASSERT_TRUE(ReadKaon("\nK+ 321\n1 0 -1 0\n0.7" + std::string(40000, '0') + " 0.0007 1\n3e-08\n"));
  EXPECT_EQ(kaon->GetMass(), 700.0);
  EXPECT_EQ(capture.str(), "");
}

TEST_F(TextPPRetrieverReadingTest, AnyWhiteSpaceSeparatesAndTheLastTokenNeedsNoLineFeed) {
  struct Case {
    const char* description;
    std::string content;
    std::vector<double> ratios;
  };
  const std::vector<Case> cases = {
      {"carriage returns before line feeds",
       "\r\nK+ 321\r\n1 0 -1 0\r\n0.6 0.0007 1\r\n3e-08\r\n0.6 2 a b\r\n0.4 3\r\n",
       {0.6, 0.4, 0.2}},
      {"tabs, vertical tabs and form feeds",
       "\n\tK+\t321\n1\v0\f-1 0\n0.6\t0.0007 1\n3e-08\n0.6\t2\n",
       {0.6, 0.3, 0.2}},
      {"no line feed after the lifetime", kaonHead.substr(0, kaonHead.size() - 1), {0.5, 0.3, 0.2}},
      {"no line feed after the last channel line",
       kaonHead + "0.6 2\n0.4 3\n0.7 2",
       {0.6, 0.4, 0.7}},
  };
  for (const Case& c : cases) {
    zqtest::ZqcoutCapture capture;
    EXPECT_TRUE(ReadKaon(c.content)) << c.description;
    EXPECT_EQ(capture.str(), "") << c.description;
    EXPECT_EQ(kaon->GetMass(), 600.0) << c.description;
    EXPECT_EQ(KaonRatios(), c.ratios) << c.description;
  }
}

TEST_F(TextPPRetrieverReadingTest, ALongFileLeavesNothingBehindForTheNextFile) {
  ASSERT_TRUE(ReadKaon(kaonHead + "0.6 2 " + std::string(40000, 'x') + "\n0.4 3\n0.7 2\n"));
  // A short file read next must end where it ends, not in what the long
  // file held at the same place.
  zqtest::ZqcoutCapture capture;
  EXPECT_FALSE(ReadKaon("\nK+ 321\n1 0 -1 0\n0.6"));
  EXPECT_EQ(capture.str(),
            "ZqTextPPRetriever::ModifyPropertyTable:   unreadable property values for K+\n");
  EXPECT_EQ(kaon->GetMass(), 500.0);
}

}  // namespace
