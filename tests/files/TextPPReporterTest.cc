// The text reporter writes one property file per listed particle, byte for
// byte in the agreed layout, and names every file it could not write.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TextFilesTestSupport.hh"
#include "ZqDecayTable.hh"
#include "ZqFileSizeLimit.hh"
#include "ZqParticleDefinition.hh"
#include "ZqParticleFiles.hh"
#include "ZqParticleTable.hh"
#include "ZqTestSupport.hh"
#include "ZqTextPPReporter.hh"

namespace {

namespace fs = std::filesystem;

// Runs the text reporter against a small catalogue and a temporary directory, then compares what
// is on disk with what the reporter says about it. Tests fill the reporter's list, print with an
// option that names the directory, and read back the files, the unwritten paths and their reasons.
// Successful output is checked byte by byte; failures are provoked by missing directories,
// escaping names, removed particles and a limit on file size. Several tests list the whole
// temporary tree, so a file written in the wrong place fails them too.
class TextPPReporterTest : public zqtest::CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    InsertStandardParticles();
  }

  // Lists the named particles and prints them with the option.
  static std::vector<std::string> PrintParticles(ZqTextPPReporter& reporter,
                                                 const std::vector<std::string>& names,
                                                 const std::string& option) {
    // Filling only adds names to the reporter's list; files are written by Print. The result
    // therefore describes that one Print, with paths in the order in which the names were listed.
    for (const std::string& name : names) reporter.FillList(name);
    reporter.Print(option);
    return reporter.GetUnwrittenFiles();
  }

  zqtest::TemporaryDirectory directory;
};

TEST_F(TextPPReporterTest, WritesTheFileOfEachParticleToTheByte) {
  // No decay table, an empty one, a channel without daughters, and a
  // daughter that the catalogue does not hold (its given name is written).
  Insert({.name = "Xi0", .encoding = 3322, .mass = 1314.86, .doubledSpin = 1,
          .doubledIsospin = 1, .parity = 1, .lifetime = 0.290});
  // An empty decay table must give the same four lines as no table at all, with no channel line
  // after the lifetime.
  Insert({.name = "X(3872)", .encoding = 9120443, .mass = 3871.65, .width = 1.19,
          .doubledSpin = 2, .doubledIsospin = 0, .parity = 1, .cParity = 1})
      ->SetDecayTable(std::make_unique<ZqDecayTable>());
  // Isospin is left unset here and is written as -1, the undefined value, while unset spin and
  // parities are written as 0.
  ZqParticleDefinition* exotic = Insert({.name = "exotic", .encoding = -9000001, .charge = -2});
  AddChannel(exotic, "flat", 0.25, {});
  AddChannel(exotic, "phase_space", 0.75, {"mu+", "ghost"});

  struct Case {
    std::string particle, file, bytes;
  };
  // After a blank line come name and encoding, then doubled isospin, doubled spin, parity and
  // C-parity, then mass, width and charge, then lifetime. Isospin stands before spin: X(3872) with
  // spin 2 and isospin 0 gives "0 2 1 1". Mass and width go from MeV to GeV, so 1314.86 becomes
  // 1.3148600e+00, and a lifetime of 0.290 ns becomes 2.9e-10 s. Each channel line holds branching
  // ratio, daughter count, kind and daughters, and ends in a blank even when there are no
  // daughters.
  const std::vector<Case> cases = {
      {"pi+", "pi+.txt",
       "\npi+ 211\n2 0 -1 0\n1.3957039e-01 2.5284000e-17 1.0000000e+00\n2.6033000e-08\n"
       "9.9987700e-01 2 phase_space mu+ nu_mu \n"},
      {"J/psi", "jpsi.txt",
       "\nJ/psi 443\n0 2 -1 -1\n3.0969000e+00 9.2600000e-05 0.0000000e+00\n7.1000000e-21\n"
       "5.9710000e-02 2 phase_space e+ e- \n"},
      // Eight significant digits: 938.27208816 MeV loses its last three.
      {"proton", "proton.txt",
       "\nproton 2212\n1 1 1 0\n9.3827209e-01 0.0000000e+00 1.0000000e+00\n0.0000000e+00\n"},
      {"Xi0", "Xi0.txt",
       "\nXi0 3322\n1 1 1 0\n1.3148600e+00 0.0000000e+00 0.0000000e+00\n2.9000000e-10\n"},
      {"X(3872)", "X(3872).txt",
       "\nX(3872) 9120443\n0 2 1 1\n3.8716500e+00 1.1900000e-03 0.0000000e+00\n0.0000000e+00\n"},
      {"exotic", "exotic.txt",
       "\nexotic -9000001\n-1 0 0 0\n0.0000000e+00 0.0000000e+00 -2.0000000e+00\n0.0000000e+00\n"
       "2.5000000e-01 0 flat \n7.5000000e-01 2 phase_space mu+ ghost \n"},
  };
  ZqTextPPReporter reporter;
  std::vector<std::string> names;
  for (const Case& c : cases) names.push_back(c.particle);
  zqtest::ZqcoutCapture capture;
  EXPECT_TRUE(PrintParticles(reporter, names, directory.option()).empty());
  EXPECT_EQ(capture.str(), "");
  for (const Case& c : cases) {
    EXPECT_EQ(zqtest::ReadFile(directory.path() / c.file), c.bytes) << c.particle;
  }
}

TEST_F(TextPPReporterTest, TakesTheFirstTokenOfTheOptionAsDirectory) {
  // The reporter does not create directories, so "out" has to exist before the cases that print
  // into it.
  fs::create_directories(directory.path() / "out");
  // Options without an absolute path resolve against the working directory, which must therefore
  // be the temporary one while the loop runs.
  const zqtest::WorkingDirectory inside(directory.path());
  struct Case {
    std::string option, expectedFile;
  };
  for (const Case& c : {Case{"", "jpsi.txt"}, Case{" \t\n", "jpsi.txt"},
                        Case{"out", "out/jpsi.txt"}, Case{"out/", "out/jpsi.txt"},
                        Case{"  out\tignored", "out/jpsi.txt"}}) {
    ZqTextPPReporter reporter;
    EXPECT_TRUE(PrintParticles(reporter, {"J/psi"}, c.option).empty());
    EXPECT_EQ(zqtest::FilesBelow(directory.path()), std::vector<std::string>{c.expectedFile})
        << "option \"" << c.option << "\"";
    // The next case expects exactly one file in the tree. Left in place, jpsi.txt from the blank
    // option would be listed beside out/jpsi.txt.
    fs::remove(directory.path() / c.expectedFile);
  }
}

TEST_F(TextPPReporterTest, ReplacesAnExistingFileAndLeavesEarlierDirectoriesAlone) {
  fs::create_directories(directory.path() / "first");
  fs::create_directories(directory.path() / "second");
  const fs::path stale = directory.path() / "second" / "proton.txt";
  // The old content is longer than the proton's file, so writing over it without truncating would
  // leave a tail of x's and fail the comparison.
  zqtest::WriteFile(stale, std::string(1000, 'x'));

  ZqTextPPReporter reporter;
  reporter.FillList("proton");
  reporter.Print(directory.option() + "first");
  const std::string written = zqtest::ReadFile(directory.path() / "first" / "proton.txt");
  // The list is filled once and printed twice: Print does not use it up, and only the base
  // directory changes between the calls.
  reporter.Print(directory.option() + "second");

  EXPECT_EQ(zqtest::ReadFile(stale), written);
  EXPECT_EQ(zqtest::ReadFile(directory.path() / "first" / "proton.txt"), written);
  EXPECT_EQ(reporter.GetBaseDirectory(), directory.option() + "second/");
}

TEST_F(TextPPReporterTest, ANewFileGetsTheModeOfAnyNewFile) {
  // The umask belongs to the whole process, so it is put back before any expectation runs. A new
  // file asks for 0666, and 0666 without the bits of 027 is 0640: read and write for the owner,
  // read for the group.
  const mode_t previous = ::umask(027);
  ZqTextPPReporter reporter;
  PrintParticles(reporter, {"proton"}, directory.option());
  ::umask(previous);
  EXPECT_EQ(fs::status(directory.path() / "proton.txt").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(TextPPReporterTest, AnEmptyListWritesNothingButStillSetsTheDirectory) {
  ZqTextPPReporter reporter;
  // The directory "somewhere" does not exist, yet with no particle listed there is no file to
  // fail, so the unwritten list stays empty.
  reporter.Print(directory.option() + "somewhere");
  EXPECT_EQ(reporter.GetBaseDirectory(), directory.option() + "somewhere/");
  EXPECT_TRUE(zqtest::FilesBelow(directory.path()).empty());
  EXPECT_TRUE(reporter.GetUnwrittenFiles().empty());
}

TEST_F(TextPPReporterTest, AMissingDirectoryWritesNothingSaysNothingAndListsTheFiles) {
  const std::string missing = directory.option() + "missing/";
  ZqTextPPReporter reporter;
  zqtest::ZqcoutCapture capture;
  EXPECT_EQ(PrintParticles(reporter, {"pi+", "J/psi"}, missing),
            (std::vector<std::string>{missing + "pi+.txt", missing + "jpsi.txt"}));
  // The reason is the system's own text for the failed open, kept beside the path because nothing
  // is printed.
  EXPECT_EQ(reporter.GetUnwrittenFileReasons().at(0).reason, "No such file or directory");
  EXPECT_EQ(capture.str(), "");
  EXPECT_FALSE(fs::exists(missing));

  // Each Print starts a new list.
  reporter.Print(directory.option());
  EXPECT_TRUE(reporter.GetUnwrittenFiles().empty());
}

TEST_F(TextPPReporterTest, ANameThatLeavesTheBaseDirectoryWritesNothingAnywhere) {
  const fs::path base = directory.path() / "base";
  const fs::path elsewhere = directory.path() / "elsewhere";
  // With "sub" present, "sub/../../escaped" would resolve to a real place one level above base.
  // The refusal thus has to come from the name check, not from a missing directory.
  fs::create_directories(base / "sub");
  fs::create_directories(elsewhere);
  Insert({.name = "../escaped", .encoding = 1});
  Insert({.name = "sub/../../escaped", .encoding = 2});
  // With an empty base directory an absolute name would leave the working
  // directory; aimed into the temporary tree so that a fault stays there.
  const std::string absolute = (directory.path() / "absolute").string();
  Insert({.name = absolute, .encoding = 3});

  // A NUL byte would cut the path short, to "sub/".
  const std::string cut("sub/\0/../../escaped", 19);
  Insert({.name = cut, .encoding = 4});

  ZqTextPPReporter fromBase;
  // The proton comes last to show that refused names do not stop the particles after them.
  EXPECT_EQ(PrintParticles(fromBase, {"../escaped", "sub/../../escaped", cut, "proton"},
                           base.string()),
            (std::vector<std::string>{base.string() + "/../escaped.txt",
                                      base.string() + "/sub/../../escaped.txt",
                                      base.string() + "/" + cut + ".txt"}));
  std::vector<std::string> reasons;
  for (const auto& file : fromBase.GetUnwrittenFileReasons()) reasons.push_back(file.reason);
  EXPECT_EQ(reasons, (std::vector<std::string>{"outside the base directory",
                                               "outside the base directory", "unsafe name"}));
  {
    const zqtest::WorkingDirectory inside(elsewhere);
    ZqTextPPReporter fromWorkingDirectory;
    EXPECT_EQ(PrintParticles(fromWorkingDirectory, {absolute}, ""),
              std::vector<std::string>{absolute + ".txt"});
  }
  // The listing starts above both base and elsewhere, so it would also show a file that had
  // escaped from either.
  EXPECT_EQ(zqtest::FilesBelow(directory.path()), std::vector<std::string>{"base/proton.txt"});
}

TEST_F(TextPPReporterTest, SkipsAndDoesNotListAParticleThatLeftTheCatalogue) {
  ZqTextPPReporter reporter;
  reporter.FillList("lepton");
  // The removal falls between filling and printing on purpose: mu+ was in the catalogue when
  // "lepton" was expanded and is gone when its file is due.
  ASSERT_TRUE(ZqParticleTable::GetParticleTable()->Remove("mu+"));
  reporter.Print(directory.option());
  EXPECT_TRUE(reporter.GetUnwrittenFiles().empty());
  EXPECT_EQ(zqtest::FilesBelow(directory.path()),
            (std::vector<std::string>{"e+.txt", "e-.txt", "nu_mu.txt"}));
}

TEST_F(TextPPReporterTest, ListsAFileWhoseWritingFailedWithTheReason) {
  ZqTextPPReporter reporter;
  {
    // Room for the five lines of the proton's file (77 bytes), not for the
    // six of pi+ (113 bytes): the file opens, but a write to it fails.
    const zqtest::FileSizeLimit limit(100);
    EXPECT_EQ(PrintParticles(reporter, {"pi+", "proton"}, directory.option()),
              std::vector<std::string>{directory.option() + "pi+.txt"});
  }
  EXPECT_EQ(reporter.GetUnwrittenFileReasons(),
            (std::vector<ZqParticleFiles::UnwrittenFile>{
                {directory.option() + "pi+.txt", "File too large"}}));
  EXPECT_FALSE(zqtest::ReadFile(directory.path() / "proton.txt").empty());
  EXPECT_EQ(zqtest::FilesBelow(directory.path()), std::vector<std::string>{"proton.txt"})
      << "the cut file is removed, not left half-written";
}

}  // namespace
