// The text retriever reads property files back, refuses files that belong to
// another particle or cannot be read, and applies only values that differ.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "TextFilesTestSupport.hh"
#include "ZqDecayTable.hh"
#include "ZqParticleDefinition.hh"
#include "ZqParticlePropertyData.hh"
#include "ZqParticlePropertyTable.hh"
#include "ZqParticleTable.hh"
#include "ZqTestSupport.hh"
#include "ZqTextPPReporter.hh"
#include "ZqTextPPRetriever.hh"
#include "ZqVDecayChannel.hh"
#include "Zqcout.hh"

namespace {

namespace fs = std::filesystem;

// Tests that expect a message build it as this prefix, a reason and the particle's name, and
// compare it with the whole captured output, so the three trailing spaces count too.
constexpr const char* prefix = "ZqTextPPRetriever::ModifyPropertyTable:   ";

// The tests write a file with the real reporter, edit its text, read it back through the retriever
// and then look in two places: the record in the property table, which carries the modified flags,
// and the particle definition itself.
class TextPPRetrieverTest : public zqtest::CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    InsertStandardParticles();
    // Values that survive GeV and seconds in eight digits exactly, and three
    // channels for matching channel lines by position.
    kaon = Insert({.name = "K+", .encoding = 321, .mass = 500.0, .width = 0.5, .charge = 1,
                   .doubledIsospin = 1, .parity = -1, .lifetime = 12.0});
    // The channels have two, three and two daughters in this order. A line for the second channel
    // is thus told from its neighbours by its count, and the expected ratio lists below rely on
    // the order.
    AddChannel(kaon, "phase_space", 0.5, {"mu+", "nu_mu"});
    AddChannel(kaon, "phase_space", 0.3, {"pi+", "pi-", "pi+"});
    AddChannel(kaon, "phase_space", 0.2, {"pi+", "pi0"});
  }

  // Writes the particles' files with the text reporter.
  void WriteFiles(const std::vector<std::string>& names, const std::string& option) {
    ZqTextPPReporter reporter;
    for (const std::string& name : names) reporter.FillList(name);
    reporter.Print(option);
    // A failed ASSERT leaves only this helper, not the test that called it, so the test goes on
    // and fails again at its own checks.
    ASSERT_TRUE(reporter.GetUnwrittenFiles().empty());
  }

  // The retriever lives as long as the test: its destruction clears the
  // property table, flags included.
  bool Modify(const std::string& name) {
    // The base directory is set anew on each call, so a test may point the retriever elsewhere in
    // between.
    retriever.SparseOption(directory.option());
    return retriever.ModifyPropertyTable(ZqParticleTable::GetParticleTable()->FindParticle(name));
  }

  // The name must belong to a particle that has a record, because the pointer is dereferenced
  // unchecked.
  static ZqParticlePropertyData& Record(const std::string& name) {
    return *ZqParticlePropertyTable::GetParticlePropertyTable()->GetParticleProperty(name);
  }

  static bool AnyFlag(const ZqParticlePropertyData& record) {
    return record.IsMassModified() || record.IsWidthModified() || record.IsChargeModified() ||
           record.IsLifetimeModified();
  }

  // The loop runs over the channels the table really has, so comparing the result with a list of
  // three also checks that no channel was added or lost.
  std::vector<double> KaonRatios() const {
    std::vector<double> ratios;
    for (int i = 0; i < kaon->GetDecayTable()->GetChannelCount(); ++i) {
      ratios.push_back(kaon->GetDecayTable()->GetDecayChannel(i)->GetBR());
    }
    return ratios;
  }

  fs::path FileOf(const std::string& file) const { return directory.path() / file; }

  zqtest::TemporaryDirectory directory;
  ZqTextPPRetriever retriever;
  ZqParticleDefinition* kaon = nullptr;
};

// The kaon's 500 MeV, 0.5 MeV and 12 ns are written as 5.0000000e-01 GeV, 5.0000000e-04 GeV and
// 1.2000000e-08 s. Multiplied back by 1e3 and 1e9 they give the very same doubles, so no flag may
// be set.
TEST_F(TextPPRetrieverTest, AFileJustWrittenMatchesAndLeavesExactValuesUnflagged) {
  WriteFiles({"K+", "gamma"}, directory.option());
  zqtest::ZqcoutCapture capture;
  for (const char* name : {"K+", "gamma"}) {
    EXPECT_TRUE(Modify(name)) << name;
    EXPECT_FALSE(AnyFlag(Record(name))) << name;
  }
  EXPECT_EQ(capture.str(), "");
  EXPECT_EQ(KaonRatios(), (std::vector<double>{0.5, 0.3, 0.2}));
}

TEST_F(TextPPRetrieverTest, AValueThatDoesNotSurviveTheConversionComesBackFlagged) {
  // 26.033 ns is 2.6033e-08 s, which read back and multiplied by 1e9 is not
  // 26.033 in double precision; nobody edited the file.
  WriteFiles({"pi+"}, directory.option());
  // Computed in double arithmetic just as the value is read back, so the checks below can ask for
  // exact equality instead of a tolerance.
  const double lifetimeBack = 2.6033e-08 * 1e9;
  // Guards the premise: if the product rounded to 26.033 after all, the flag expected below would
  // have no reason to be set.
  ASSERT_NE(lifetimeBack, 26.033);

  EXPECT_TRUE(Modify("pi+"));
  EXPECT_TRUE(Record("pi+").IsLifetimeModified());
  EXPECT_EQ(Record("pi+").GetLifetime(), lifetimeBack);
  EXPECT_EQ(ZqParticleTable::GetParticleTable()->FindParticle("pi+")->GetLifetime(), lifetimeBack);
  // The charge is written without a change of unit, so it makes the round trip intact.
  EXPECT_FALSE(Record("pi+").IsChargeModified());
}

TEST_F(TextPPRetrieverTest, OnlyTheValueCountsNotItsNotation) {
  WriteFiles({"K+"}, directory.option());
  // Both spellings parse to the same doubles as the written ones. A comparison of text instead of
  // values would flag them.
  zqtest::EditFile(FileOf("K+.txt"), "5.0000000e-01 5.0000000e-04", "0.5 0.0005000");
  EXPECT_TRUE(Modify("K+"));
  EXPECT_FALSE(AnyFlag(Record("K+")));
}

// NaN compares unequal to everything, itself included, so a test for a difference holds whenever
// the record has a NaN, whatever the file says.
TEST_F(TextPPRetrieverTest, ANaNInTheRecordIsAlwaysReplaced) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Insert({.name = "unknown", .encoding = 7, .mass = nan, .width = 1.0, .lifetime = nan});
  WriteFiles({"unknown"}, directory.option());
  ASSERT_EQ(zqtest::ReadFile(FileOf("unknown.txt")),
            "\nunknown 7\n-1 0 0 0\nnan 1.0000000e-03 0.0000000e+00\nnan\n");
  // A NaN read back differs from the NaN in the record as well.
  zqtest::EditFile(FileOf("unknown.txt"), "nan 1.0", "2.5 1.0");

  EXPECT_TRUE(Modify("unknown"));
  const ZqParticlePropertyData& record = Record("unknown");
  EXPECT_TRUE(record.IsMassModified());
  // 2.5 GeV in the file becomes 2500 MeV in the record.
  EXPECT_EQ(record.GetMass(), 2500.0);
  EXPECT_TRUE(record.IsLifetimeModified());
  // Needs isnan, since an equality check fails even for two NaNs.
  EXPECT_TRUE(std::isnan(record.GetLifetime()));
  EXPECT_FALSE(record.IsWidthModified());
}

struct RefusedFileCase {
  const char* description;
  std::string from, to;  // the edit that spoils the file; empty `from`: the whole file
  // The middle part of the message, between the common prefix and the particle's name.
  const char* message;
};

class RefusedFileTest : public TextPPRetrieverTest,
                        public ::testing::WithParamInterface<RefusedFileCase> {};

TEST_P(RefusedFileTest, ChangesNeitherTheRecordNorTheChannels) {
  const RefusedFileCase& c = GetParam();
  // The edits that follow would give a mass of 600 MeV, a lifetime of 30 ns and a first ratio of
  // 0.9 if the file were taken. The old values checked at the end therefore show that nothing was
  // applied before the refusal.
  WriteFiles({"K+"}, directory.option());
  // New values everywhere, so that a partial application would show.
  zqtest::EditFile(FileOf("K+.txt"), "5.0000000e-01 5.0000000e-04", "0.6 0.0007");
  zqtest::EditFile(FileOf("K+.txt"), "1.2000000e-08", "3e-08");
  zqtest::EditFile(FileOf("K+.txt"), "5.0000000e-01 2", "0.9 2");
  // With an empty `from`, `to` becomes the whole file; EmptyFile, where both are empty, leaves a
  // file of no bytes.
  if (c.from.empty()) {
    zqtest::WriteFile(FileOf("K+.txt"), c.to);
  } else {
    // This edit comes after the three above, so a case has to name the text they left, such as
    // "0.6 " or "3e-08", and not what the reporter wrote.
    zqtest::EditFile(FileOf("K+.txt"), c.from, c.to);
  }

  zqtest::ZqcoutCapture capture;
  EXPECT_FALSE(Modify("K+"));
  // The comparison covers all output, so a second message for the same file would fail as well.
  EXPECT_EQ(capture.str(), std::string(prefix) + c.message + "K+\n");
  EXPECT_FALSE(AnyFlag(Record("K+")));
  EXPECT_EQ(Record("K+").GetMass(), 500.0);
  EXPECT_EQ(kaon->GetMass(), 500.0);
  EXPECT_EQ(kaon->GetLifetime(), 12.0);
  EXPECT_EQ(KaonRatios(), (std::vector<double>{0.5, 0.3, 0.2}));
}

// A file is refused for the first part that fails: name and encoding, then the quantum numbers,
// then the values. Each text ends in a space because the particle's name is appended directly.
constexpr const char* nameMismatch = "particle name or encoding mismatch for ";
constexpr const char* ijpcMismatch = "IJPC mismatch for ";
constexpr const char* unreadable = "unreadable property values for ";

// Several cases would pass a careless reader. 4294967617 is 2^32 + 321 and wraps to 321 in 32
// bits, "321x" starts with the right digits, and "0.0" has the right value but is no integer.
// QuantumNumbersMissing lacks the values too, yet reports the earlier mismatch.
INSTANTIATE_TEST_SUITE_P(
    Mismatches, RefusedFileTest,
    ::testing::Values(
        RefusedFileCase{"NameInOtherCase", "K+ 321", "k+ 321", nameMismatch},
        RefusedFileCase{"OtherEncoding", "K+ 321", "K+ -321", nameMismatch},
        RefusedFileCase{"EncodingNotANumber", "K+ 321", "K+ 321x", nameMismatch},
        RefusedFileCase{"EncodingBeyondInt", "K+ 321", "K+ 4294967617", nameMismatch},
        RefusedFileCase{"EmptyFile", "", "", nameMismatch},
        RefusedFileCase{"OnlyTheName", "", "\nK+\n", nameMismatch},
        RefusedFileCase{"OtherIsospin", "1 0 -1 0", "3 0 -1 0", ijpcMismatch},
        RefusedFileCase{"OtherCParity", "1 0 -1 0", "1 0 -1 1", ijpcMismatch},
        RefusedFileCase{"QuantumNumberNotANumber", "1 0 -1 0", "1 0 -1 0.0", ijpcMismatch},
        RefusedFileCase{"QuantumNumbersMissing", "", "\nK+ 321\n1 0\n", ijpcMismatch}),
    [](const auto& info) { return std::string(info.param.description); });

// The overflow cases are finite as written and leave the range of a double, about 1.8e308, only in
// the conversion: 1e306 GeV times 1e3 and 1e300 s times 1e9 both come to 1e309. "0.0007e" and
// "3e-08s" begin with a valid number, so the whole word has to be checked.
INSTANTIATE_TEST_SUITE_P(
    UnreadableValues, RefusedFileTest,
    ::testing::Values(
        RefusedFileCase{"MassNotANumber", "0.6 ", "0.6GeV ", unreadable},
        RefusedFileCase{"WidthEmptyExponent", "0.0007", "0.0007e", unreadable},
        RefusedFileCase{"ChargeWord", "1.0000000e+00", "one", unreadable},
        RefusedFileCase{"LifetimeMissing", "", "\nK+ 321\n1 0 -1 0\n0.6 0.0007 1\n", unreadable},
        RefusedFileCase{"LifetimeNotANumber", "3e-08", "3e-08s", unreadable},
        RefusedFileCase{"MassOverflowingInMeV", "0.6 ", "1e306 ", unreadable},
        RefusedFileCase{"WidthOverflowingInMeV", "0.0007", "-1.7e306", unreadable},
        RefusedFileCase{"LifetimeOverflowingInNanoseconds", "3e-08", "1e300", unreadable}),
    [](const auto& info) { return std::string(info.param.description); });

struct ChannelCase {
  const char* description;
  std::string channelLines;
  // The ratios expected of all three channels afterwards, including those that no line changed.
  std::vector<double> ratios;
};

class ChannelLineTest : public TextPPRetrieverTest,
                        public ::testing::WithParamInterface<ChannelCase> {};

TEST_P(ChannelLineTest, MatchesLinesToChannelsByPosition) {
  const ChannelCase& c = GetParam();
  WriteFiles({"K+"}, directory.option());
  const std::string written = zqtest::ReadFile(FileOf("K+.txt"));
  // Keeps the blank line, name, quantum numbers, values and lifetime. The mass is written with the
  // same digits as the first ratio, so the daughter count is part of the searched text to find the
  // channel line.
  const std::string firstFiveLines = written.substr(0, written.find("5.0000000e-01 2 "));
  zqtest::WriteFile(FileOf("K+.txt"), firstFiveLines + c.channelLines);

  zqtest::ZqcoutCapture capture;
  // Channel lines that do not fit or cannot be read neither refuse the file nor cause a message.
  EXPECT_TRUE(Modify("K+"));
  EXPECT_EQ(capture.str(), "");
  EXPECT_EQ(KaonRatios(), c.ratios);
}

INSTANTIATE_TEST_SUITE_P(
    Channels, ChannelLineTest,
    ::testing::Values(
        ChannelCase{"FewerLinesThanChannels", "0.6 2 a b c \n0.4 3 \n", {0.6, 0.4, 0.2}},
        ChannelCase{"MoreLinesThanChannels", "0.1 2\n0.2 3\n0.3 2\n0.4 2\n", {0.1, 0.2, 0.3}},
        ChannelCase{"DaughterCountDiffers", "0.6 2\n0.4 2 x y\n0.7 2\n", {0.6, 0.3, 0.7}},
        ChannelCase{"RatioUnreadable", "0.6 2\nabc 3\n0.7 2\n", {0.6, 0.3, 0.2}},
        ChannelCase{"CountUnreadable", "0.6 2\n0.4 three\n0.7 2\n", {0.6, 0.3, 0.2}},
        ChannelCase{"AppliedAsReadWithoutNormalising", "2.5 2\n-1 3\n0 2\n", {2.5, -1.0, 0.0}},
        ChannelCase{"NoChannelLines", "", {0.5, 0.3, 0.2}}),
    [](const auto& info) { return std::string(info.param.description); });

TEST_F(TextPPRetrieverTest, RetrieveWalksTheCatalogueAndPassesOverMissingFiles) {
  fs::create_directories(FileOf("first"));
  fs::create_directories(FileOf("second"));
  WriteFiles({"pi-", "J/psi"}, directory.option() + "first");
  zqtest::EditFile(FileOf("first/pi-.txt"), "1.3957039e-01", "1.4e-01");
  zqtest::EditFile(FileOf("first/jpsi.txt"), "3.0969000e+00", "3.1e+00");
  WriteFiles({"K+"}, directory.option() + "second");
  // The 5 that starts the width picks out the mass, as the first branching ratio has the same
  // digits.
  zqtest::EditFile(FileOf("second/K+.txt"), "5.0000000e-01 5", "4.5e-01 5");

  zqtest::ZqcoutCapture capture;
  {
    // An empty option stands for the working directory, so the process moves into the directory
    // for this call.
    const zqtest::WorkingDirectory inside(FileOf("first"));
    retriever.Retrieve("");
  }
  retriever.Retrieve(directory.option() + "second");
  // A directory that does not exist behaves like one without files: no message and no change.
  retriever.Retrieve(directory.option() + "missing");

  EXPECT_EQ(capture.str(), "");
  const ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  EXPECT_EQ(catalogue->FindParticle("pi-")->GetMass(), 140.0);
  EXPECT_EQ(catalogue->FindParticle("J/psi")->GetMass(), 3100.0);
  EXPECT_EQ(catalogue->FindParticle("K+")->GetMass(), 450.0);
  // No directory holds a file for pi+, so it keeps its mass although its antiparticle's was
  // changed.
  EXPECT_EQ(catalogue->FindParticle("pi+")->GetMass(), 139.57039);
}

// A name is echoed as the catalogue holds it, except for the bytes that a
// terminal would act on.
TEST_F(TextPPRetrieverTest, AMessageShowsControlBytesOfTheNameEscaped) {
  struct Case {
    std::string name, shown;
  };
  // Escape, bell and delete are shown as hexadecimal, and so are the two bytes of U+009B, a
  // control character in UTF-8. The valid two-byte letter passes unchanged, while the lone byte
  // e9, which is not valid UTF-8, is escaped. A backslash is not doubled.
  for (const Case& c : {Case{"esc\x1b[2J", "esc\\x1b[2J"}, Case{"bell\a\x7f", "bell\\x07\\x7f"},
                        Case{"caf\xc3\xa9", "caf\xc3\xa9"}, Case{"c1\xc2\x9b", "c1\\xc2\\x9b"},
                        Case{"lone\xe9", "lone\\xe9"}, Case{"back\\slash", "back\\slash"}}) {
    Insert({.name = c.name, .encoding = 5});
    // Encoding 6 against the particle's 5 forces a mismatch, and with it a message that shows the
    // name.
    zqtest::WriteFile(FileOf(c.name + ".txt"), "\n" + c.name + " 6\n");
    zqtest::ZqcoutCapture capture;
    EXPECT_FALSE(Modify(c.name));
    EXPECT_EQ(capture.str(), std::string(prefix) + nameMismatch + c.shown + "\n") << c.shown;
  }
}

TEST_F(TextPPRetrieverTest, AConsoleThatThrowsOnFailureLetsNoExceptionOut) {
  // A console that cannot take a single character.
  struct FullConsole : std::streambuf {
    // The buffer has no put area, so each character arrives here, and the end-of-file result makes
    // the stream set badbit.
    int overflow(int) override { return traits_type::eof(); }
  } full;
  zqtest::WriteFile(FileOf("K+.txt"), "\nK+ 999\n");
  std::streambuf* const console = Zqcout.rdbuf(&full);
  const std::ios::iostate reported = Zqcout.exceptions();
  // With badbit in the mask, a failed write to the console throws from inside the retriever, which
  // has to contain it.
  Zqcout.exceptions(std::ios::badbit);
  bool accepted = true;
  EXPECT_NO_THROW(accepted = Modify("K+"));
  EXPECT_NO_THROW(retriever.Retrieve(directory.option()));
  Zqcout.exceptions(reported);
  Zqcout.clear();
  // The real buffer must be back before `full` goes out of scope, or the console would be left
  // with a destroyed one.
  Zqcout.rdbuf(console);
  EXPECT_FALSE(accepted);
}

TEST_F(TextPPRetrieverTest, NeverReadsAFileOutsideTheBaseDirectory) {
  Insert({.name = "../outside", .encoding = 5, .mass = 1000.0});
  const std::string absolute = FileOf("absolute").string();
  Insert({.name = absolute, .encoding = 6, .mass = 1000.0});
  fs::create_directories(FileOf("base"));
  // Both files match their particles in every checked field, so only their place can be the reason
  // for refusal. Had one been read, the mass would be 9900 MeV instead of 1000.
  const std::string values = "\n-1 0 0 0\n9.9 0 0\n0\n";
  zqtest::WriteFile(FileOf("outside.txt"), "\n../outside 5" + values);
  zqtest::WriteFile(absolute + ".txt", "\n" + absolute + " 6" + values);

  zqtest::ZqcoutCapture capture;
  retriever.SparseOption(FileOf("base").string());
  EXPECT_FALSE(retriever.ModifyPropertyTable(
      ZqParticleTable::GetParticleTable()->FindParticle("../outside")));
  {
    const zqtest::WorkingDirectory inside(FileOf("base"));
    // Joining a path with an absolute one discards the first part, so an absolute name would leave
    // any base directory, here the working directory.
    retriever.SparseOption("");
    EXPECT_FALSE(
        retriever.ModifyPropertyTable(ZqParticleTable::GetParticleTable()->FindParticle(absolute)));
  }
  EXPECT_EQ(capture.str(), "");
  EXPECT_EQ(Record("../outside").GetMass(), 1000.0);
  EXPECT_EQ(Record(absolute).GetMass(), 1000.0);
}

}  // namespace
