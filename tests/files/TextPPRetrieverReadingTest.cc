// The retriever splits a property file into tokens at any white space and
// reads it in pieces: tokens that straddle the pieces of a long file, line
// ends of other systems, and a file that ends without a line feed all read
// as they would from a stream. Numbers in the form the reporter writes them
// are read on a short path of their own, which must give what the general
// one gives.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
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

// Every channel line of one file carries a number in its first two words;
// what each channel then holds shows how the word was read.
class ChannelWordsTest : public zqtest::CatalogueTest {
 protected:
  // Reads a file with one channel line per word pair, for a particle with as
  // many channels of two daughters, each holding a ratio of -1 first.
  std::vector<double> ReadRatios(const std::vector<std::pair<std::string, std::string>>& words) {
    ZqParticleDefinition* particle =
        Insert({.name = "X", .encoding = 9000, .doubledIsospin = 0});
    for (std::size_t i = 0; i < words.size(); ++i) AddChannel(particle, "flat", -1, {"a", "b"});
    std::string content = "\nX 9000\n0 0 0 0\n0.0000000e+00 0.0000000e+00 0.0000000e+00\n"
                          "0.0000000e+00\n";
    for (const auto& [ratio, daughters] : words) {
      content += ratio + " " + daughters + " flat a b\n";
    }
    zqtest::WriteFile(directory.path() / "X.txt", content);
    retriever.SparseOption(directory.option());
    EXPECT_TRUE(retriever.ModifyPropertyTable(particle));
    std::vector<double> ratios;
    for (std::size_t i = 0; i < words.size(); ++i) {
      ratios.push_back(particle->GetDecayTable()->GetDecayChannel(static_cast<int>(i))->GetBR());
    }
    return ratios;
  }

  zqtest::TemporaryDirectory directory;
  ZqTextPPRetriever retriever;
};

TEST_F(ChannelWordsTest, RealsReadAsStrtodReadsThemInTheWrittenFormAndAroundIt) {
  std::vector<std::string> reals = {
      // The written form at the ends of the exponents a double's powers of
      // ten hold exactly, and just beyond them.
      "1.0000000e+29", "9.9999999e+29", "1.2345678e+30", "1.0000000e-15", "9.9999999e-16",
      "1.2345678e-16", "-4.2000000e-24", "-0.0000000e+00", "0.0000000e-00", "9.9999999e+99",
      "1.7976931e+308", "4.9406565e-324", "2.2250739e-308",
      // Near the form: another sign, exponent or number of digits, letter
      // case, no point, hexadecimal.
      "+1.5000000e+00", "1.5000000E+00", "1.5000000e+000", "1.5000000e+5", "1.50000000e+00",
      "1.500000e+00", "15.000000e-01", "0x1.8p+0", "1.5", "-.5", "5e-1"};
  // And the written form of random values, everyday and of any exponent.
  std::mt19937_64 random(19721);
  std::uniform_real_distribution<double> everyday(-10.0, 10.0);
  for (int i = 0; i < 4000; ++i) {
    double value = everyday(random);
    if (i % 2 == 1) {
      do {
        value = std::bit_cast<double>(random());
      } while (!std::isfinite(value));
    }
    char word[32];
    std::snprintf(word, sizeof word, "%.7e", value);
    reals.push_back(word);
  }
  std::vector<std::pair<std::string, std::string>> words;
  std::vector<double> expected;
  for (const std::string& real : reals) {
    words.emplace_back(real, "2");
    expected.push_back(std::strtod(real.c_str(), nullptr));
  }
  const std::vector<double> ratios = ReadRatios(words);
  for (std::size_t i = 0; i < reals.size(); ++i) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(ratios[i]), std::bit_cast<std::uint64_t>(expected[i]))
        << reals[i];
  }
}

TEST_F(ChannelWordsTest, DaughterCountsReadAsIntegersWhateverTheirForm) {
  struct Case {
    const char* word;
    bool isTwo;
  };
  const std::vector<Case> cases = {{"2", true},          {"+2", true},         {"02", true},
                                   {"000000002", true},  {"0000000002", true}, {"-0", false},
                                   {"-2", false},        {"3", false},         {"1000000002", false},
                                   {"-1000000002", false}, {"2147483647", false}};
  std::vector<std::pair<std::string, std::string>> words;
  for (const Case& c : cases) words.emplace_back("0.5", c.word);
  const std::vector<double> ratios = ReadRatios(words);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(ratios[i], cases[i].isTwo ? 0.5 : -1.0) << cases[i].word;
  }
}

}  // namespace
