// How an option string becomes a base directory and a comment, how a particle
// name becomes a file name, and which names may not form a path at all.

#include <gtest/gtest.h>

#include <string>

#include "ZqParticleFiles.hh"
#include "ZqTextPPReporter.hh"
#include "ZqTextPPRetriever.hh"

namespace {

// Table-driven checks of the rules that turn user text into file paths. One parameterised test
// feeds option strings to the token functions, and a second puts the reporter and the retriever
// through the same options to show that both end with the same base directory. The remaining two
// tests run particle names through the path builder and through the check on names that would
// escape the base directory. None of them opens a file, so these are rules on strings alone.
struct OptionCase {
  std::string option;
  std::string baseDirectory;
  std::string secondToken;
};

class OptionTokenTest : public ::testing::TestWithParam<OptionCase> {};

TEST_P(OptionTokenTest, SplitsOnBlankTabAndNewlineOnly) {
  const OptionCase& c = GetParam();
  EXPECT_EQ(ZqParticleFiles::BaseDirectory(c.option), c.baseDirectory);
  // Tokens count from 1: token 1 is the base directory as typed, token 2 the comment. An absent
  // token comes back empty, and a slash is added only to a non-empty directory that does not
  // already end in one.
  EXPECT_EQ(ZqParticleFiles::OptionToken(c.option, 2), c.secondToken);
}

INSTANTIATE_TEST_SUITE_P(
    Options, OptionTokenTest,
    ::testing::Values(OptionCase{"", "", ""}, OptionCase{" \t\n  \n", "", ""},
                      OptionCase{"out", "out/", ""}, OptionCase{"out/", "out/", ""},
                      OptionCase{"/", "/", ""}, OptionCase{"out//", "out//", ""},
                      OptionCase{"  out   first second", "out/", "first"},
                      OptionCase{"out\tnote\n", "out/", "note"},
                      // Only blank, tab and newline separate: carriage return,
                      // vertical tab and form feed belong to the token.
                      OptionCase{"out\r", "out\r/", ""}, OptionCase{"\vout\fx y", "\vout\fx/", "y"}));

// One reporter and one retriever serve all the options, so a directory kept from the call before
// would show: " \t" must bring "a/" back to "".
TEST(SparseOptionTest, TextReporterAndRetrieverReplaceTheBaseDirectoryOnEveryCall) {
  ZqTextPPReporter reporter;
  ZqTextPPRetriever retriever;
  for (const auto& [option, expected] :
       {std::pair{"out", "out/"}, {"", ""}, {"a b", "a/"}, {" \t", ""}}) {
    reporter.SparseOption(option);
    retriever.SparseOption(option);
    EXPECT_EQ(reporter.GetBaseDirectory(), expected) << "option \"" << option << "\"";
    EXPECT_EQ(retriever.GetBaseDirectory(), expected) << "option \"" << option << "\"";
  }
}

// Only the exact spelling loses its slash. "j/psi" and "J/psi(1S)" keep theirs and so name a file
// in a subdirectory.
TEST(ParticleFileNameTest, MapsExactlyJPsiAndKeepsEveryOtherNameAsItIs) {
  struct Case {
    std::string baseDirectory, particleName, extension, expected;
  };
  for (const Case& c : {
           Case{"out/", "proton", ".txt", "out/proton.txt"},
           Case{"out/", "proton", ".html", "out/proton.html"},
           Case{"out/", "J/psi", ".txt", "out/jpsi.txt"},
           Case{"out/", "J/psi", ".html", "out/jpsi.html"},
           Case{"", "J/psi", ".html", "jpsi.html"},
           Case{"", "pi+", ".txt", "pi+.txt"},
           Case{"out/", "j/psi", ".txt", "out/j/psi.txt"},
           Case{"out/", "J/psi(1S)", ".txt", "out/J/psi(1S).txt"},
           Case{"out/", "K*(892)+", ".txt", "out/K*(892)+.txt"},
       }) {
    EXPECT_EQ(ZqParticleFiles::FilePath(c.baseDirectory, c.particleName, c.extension), c.expected);
  }
}

TEST(ParticleFileNameTest, RefusesNamesThatWouldLeaveTheBaseDirectory) {
  struct Case {
    std::string baseDirectory, particleName;
    bool stays;
  };
  // A name is refused when a whole component is "..", even in "a/..", while "..x" and "..." pass.
  // A leading slash matters only with an empty base: "out/" and "/x" join to "out//x", still below
  // out.
  for (const Case& c : {
           Case{"out/", "../x", false},
           Case{"out/", "a/../../x", false},
           Case{"out/", "a/..", false},
           Case{"out/", "..", false},
           Case{"", "/tmp/x", false},
           // A NUL byte would end the path early when the file is opened.
           Case{"out/", std::string("a\0/../../x", 10), false},
           Case{"out/", "/x", true},
           Case{"out/", "a/b", true},
           Case{"out/", "..x", true},
           Case{"out/", "x..", true},
           Case{"out/", "...", true},
           Case{"", "J/psi", true},
           Case{"", "pi+", true},
       }) {
    EXPECT_EQ(ZqParticleFiles::StaysInBaseDirectory(c.baseDirectory, c.particleName), c.stays)
        << "base \"" << c.baseDirectory << "\", name \"" << c.particleName << "\"";
  }
}

}  // namespace
