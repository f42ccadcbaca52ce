// The reporters and the retriever meet base directories and particle files
// that cannot be used, and files planted to lead them astray. They must not
// crash or block, must name every file they could not write, must stay
// silent where a file cannot be read, must leave no half-written file, and
// must touch nothing anywhere else.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "ZqDecayTable.hh"
#include "ZqFileSizeLimit.hh"
#include "ZqHtmlPPReporter.hh"
#include "ZqParticleDefinition.hh"
#include "ZqParticleFiles.hh"
#include "ZqParticlePropertyData.hh"
#include "ZqParticlePropertyTable.hh"
#include "ZqParticleTable.hh"
#include "ZqTestSupport.hh"
#include "ZqTextPPReporter.hh"
#include "ZqTextPPRetriever.hh"
#include "ZqVDecayChannel.hh"

namespace {

namespace fs = std::filesystem;

// The values that a retrieval may change, of every particle.
std::vector<double> CatalogueValues() {
  std::vector<double> values;
  // Two snapshots can be compared only because both take the particles from this iterator in the
  // same way. Each particle adds mass, width, charge and lifetime, then one branching ratio per
  // decay channel, so a particle with three channels adds seven values.
  ZqParticleTable::Iterator* walk = ZqParticleTable::GetParticleTable()->GetIterator();
  walk->Reset();
  while (walk->Next()) {
    const ZqParticleDefinition* particle = walk->Value();
    values.insert(values.end(), {particle->GetMass(), particle->GetWidth(), particle->GetCharge(),
                                 particle->GetLifetime()});
    const ZqDecayTable* table = particle->GetDecayTable();
    // The null test comes before the channel count in the condition, so a particle without a decay
    // table adds its four values and no more.
    for (int i = 0; table != nullptr && i < table->GetChannelCount(); ++i) {
      values.push_back(table->GetDecayChannel(i)->GetBR());
    }
  }
  return values;
}

// The expected names come from the reporter's own record list, so they follow whatever FillList
// selected. Call it after FillList.
std::set<ZqString> TextFiles(const ZqVParticlePropertyReporter& reporter, const ZqString& base) {
  std::set<ZqString> files;
  for (const ZqParticlePropertyData* record : reporter.GetRecordList()) {
    files.insert(ZqParticleFiles::FilePath(base, record->GetParticleName(), ".txt"));
  }
  return files;
}

// The index page and a page for every particle of non-negative encoding.
std::set<ZqString> HtmlFiles(const ZqVParticlePropertyReporter& reporter, const ZqString& base) {
  // The name is appended without a separator, so the base passed in has to end with one already.
  std::set<ZqString> files{base + "index.html"};
  for (const ZqParticlePropertyData* record : reporter.GetRecordList()) {
    if (record->GetPDGEncoding() < 0) continue;
    files.insert(ZqParticleFiles::FilePath(base, record->GetParticleName(), ".html"));
  }
  return files;
}

// Turning the list into a set leaves the order in which a reporter names its files out of the
// comparison.
std::set<ZqString> AsSet(const std::vector<ZqString>& paths) {
  return {paths.begin(), paths.end()};
}

class LibraryFaultTest : public zqtest::CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    InsertStandardParticles();
  }

  // As a member of this base class, the directory exists before the members of a derived fixture
  // are initialised; PlantedFaultTest builds its paths from it.
  zqtest::TemporaryDirectory root;
};

enum class Base { missing, regularFile, belowARegularFile, readOnlyDirectory };

struct UnusableBase {
  const char* label;
  Base kind;
};

// GoogleTest finds this overload by the parameter's type and shows the label in place of the raw
// bytes of the struct.
void PrintTo(const UnusableBase& param, std::ostream* os) { *os << param.label; }

class UnusableBaseTest : public LibraryFaultTest,
                         public ::testing::WithParamInterface<UnusableBase> {
 protected:
  // The base directory of the case, made as the case wants it.
  ZqString Prepare() {
    const fs::path plain = root.path() / "plain";
    // Written for each kind of base, not just the two that use it, so the listing compared at the
    // end of the test also covers an ordinary file beside the base.
    zqtest::WriteFile(plain, "left alone\n");
    switch (GetParam().kind) {
      case Base::missing:
        return (root.path() / "missing").string();
      case Base::regularFile:
        return plain.string();
      case Base::belowARegularFile:
        // A path that continues below a regular file cannot be created as a directory, which is a
        // different failure from a base that is merely missing.
        return (plain / "sub").string();
      case Base::readOnlyDirectory:
        fs::create_directory(root.path() / "locked");
        // Without write permission nothing can be created inside, while read and execute still let
        // the test list and enter the directory.
        fs::permissions(root.path() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        return (root.path() / "locked").string();
    }
    return {};
  }
};

TEST_P(UnusableBaseTest, NothingIsWrittenEveryFileIsNamedAndNothingIsRead) {
  // Permission bits do not hold root back, so the files would be written and the expectations
  // would not apply.
  if (GetParam().kind == Base::readOnlyDirectory && ::geteuid() == 0) {
    GTEST_SKIP() << "running as root, who can write into read-only directories";
  }
  const ZqString option = Prepare();
  const ZqString base = ZqParticleFiles::BaseDirectory(option);
  // Taken after Prepare, so that what the case itself creates belongs to the state that must not
  // change.
  const std::vector<std::string> before = zqtest::DirectoryListing(root.path());
  const std::vector<double> values = CatalogueValues();
  zqtest::ZqcoutCapture console;

  ZqTextPPReporter text;
  text.FillList("all");
  text.Print(option);
  EXPECT_EQ(AsSet(text.GetUnwrittenFiles()), TextFiles(text, base));

  ZqHtmlPPReporter html;
  html.FillList("all");
  // The word after the directory is a further part of the HTML option and no part of the path: the
  // expected files are still built from the base derived from the bare option.
  html.Print(option + " comment");
  EXPECT_EQ(AsSet(html.GetUnwrittenFiles()), HtmlFiles(html, base));

  ZqTextPPRetriever retriever;
  retriever.Retrieve(option);

  // One capture spans both reporters and the retriever, so this also shows that the reporters hand
  // over their unwritten files through GetUnwrittenFiles and print nothing.
  EXPECT_EQ(console.str(), "");
  EXPECT_EQ(CatalogueValues(), values);
  EXPECT_EQ(zqtest::DirectoryListing(root.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, UnusableBaseTest,
    ::testing::Values(UnusableBase{"Missing", Base::missing},
                      UnusableBase{"RegularFile", Base::regularFile},
                      UnusableBase{"BelowARegularFile", Base::belowARegularFile},
                      UnusableBase{"ReadOnlyDirectory", Base::readOnlyDirectory}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(LibraryFaultTest, AParticleFileThatIsADirectoryIsNamedUnwrittenAndPassedOverOnReading) {
  // The inner directory keeps the obstacle from being removed as an empty directory, and its
  // survival is checked at the end.
  fs::create_directories(root.path() / "pi+.txt" / "inside");
  fs::create_directories(root.path() / "pi+.html");
  zqtest::ZqcoutCapture console;

  ZqTextPPReporter text;
  text.FillList("all");
  text.Print(root.option());
  EXPECT_EQ(text.GetUnwrittenFiles(), std::vector<ZqString>{root.option() + "pi+.txt"});
  // One file that cannot be written must not stop the others, so a neighbour has to be there.
  EXPECT_TRUE(fs::is_regular_file(root.path() / "pi-.txt"));

  ZqHtmlPPReporter html;
  html.FillList("all");
  html.Print(root.option());
  EXPECT_EQ(html.GetUnwrittenFiles(), std::vector<ZqString>{root.option() + "pi+.html"});

  const ZqParticleDefinition* piPlus = ZqParticleTable::GetParticleTable()->FindParticle("pi+");
  const double mass = piPlus->GetMass();
  ZqTextPPRetriever retriever;
  // ModifyPropertyTable takes a particle but no directory, so the directory has to be set here
  // before the call.
  retriever.SparseOption(root.option());
  EXPECT_FALSE(retriever.ModifyPropertyTable(piPlus));
  EXPECT_EQ(console.str(), "") << "a directory is no file of another particle";
  EXPECT_EQ(piPlus->GetMass(), mass);
  EXPECT_TRUE(fs::is_directory(root.path() / "pi+.txt" / "inside"));
}

// A device that never ends, such as the full device, reads as an endless run
// of NUL bytes: the retriever must pass it over, not read it until memory
// runs out.
TEST_F(LibraryFaultTest, AParticleFileThatIsADeviceIsPassedOverOnReading) {
  for (const char* device : {"/dev/full", "/dev/zero"}) {
    if (!fs::exists(device)) GTEST_SKIP() << device << " is not there";
  }
  // The links carry the names of particle files, so a retrieval that walks the catalogue comes
  // upon them. Each device stands in for one particle.
  fs::create_symlink("/dev/full", root.path() / "pi+.txt");
  fs::create_symlink("/dev/zero", root.path() / "jpsi.txt");
  const std::vector<double> values = CatalogueValues();
  zqtest::ZqcoutCapture console;

  ZqTextPPRetriever retriever;
  retriever.Retrieve(root.option());

  EXPECT_EQ(console.str(), "");
  EXPECT_EQ(CatalogueValues(), values);
}

// Starts `body` in a child process, which an alarm ends should it block and
// which exits with the status that `body` returns; negative when no child
// could be started.
pid_t StartUnderAlarm(unsigned seconds, const std::function<int()>& body) {
  // The child works on its own copy of memory: what the body does to the catalogue never reaches
  // the parent, and a failed EXPECT in it would not count there. The body must therefore tell its
  // outcome through its exit status or a pipe. Leaving by _exit skips the exit handlers and static
  // destructors inherited from the test program.
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(seconds);
    ::_exit(body());
  }
  return child;
}

// Runs the operation in a child process under an alarm and gives back the
// text that the operation returns; none when the child did not finish in
// time or did not finish cleanly.
std::optional<std::string> RunWithin(unsigned seconds,
                                     const std::function<std::string()>& operation) {
  int channel[2];
  if (::pipe(channel) != 0) return std::nullopt;
  const pid_t child = StartUnderAlarm(seconds, [&] {
    ::close(channel[0]);
    const std::string result = operation();
    // A write may take fewer bytes than offered. If 4096 of 10000 bytes are taken, the next round
    // starts at offset 4096 with 5904 left.
    for (std::size_t sent = 0; sent < result.size();) {
      const ssize_t n = ::write(channel[1], result.data() + sent, result.size() - sent);
      // Status 2 makes the parent discard the partial text and return none.
      if (n <= 0) return 2;
      sent += static_cast<std::size_t>(n);
    }
    return 0;
  });
  ::close(channel[1]);
  std::string result;
  char piece[4096];
  // The loop ends when no write end of the pipe is open, which is why the parent closes its own
  // first. Reading comes before waiting, because a child whose text exceeds the pipe's capacity
  // blocks until someone reads.
  for (ssize_t n; (n = ::read(channel[0], piece, sizeof piece)) > 0;) result.append(piece, n);
  ::close(channel[0]);
  int status = 0;
  // The test for a failed fork must come first: waitpid with -1 would wait for whichever child
  // ends next.
  if (child < 0 || ::waitpid(child, &status, 0) != child) return std::nullopt;
  // A child ended by the alarm was killed by a signal and did not exit, so it yields none, just
  // like one with a non-zero status.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return result;
}

// Every leftover temporary file below the directory.
std::vector<std::string> Temporaries(const fs::path& directory) {
  std::vector<std::string> found;
  // The walk goes into subdirectories but does not follow links to directories, so it stays below
  // the given one.
  for (const auto& entry : fs::recursive_directory_iterator(directory)) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".part")) found.push_back(name);
  }
  return found;
}

// Fills the file system that holds the directory to the last byte.
void FillUp(const fs::path& directory) {
  const int out = ::open((directory / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const std::string block(4096, 'f');
  // Whole blocks go first for speed; the single bytes afterwards take up any space smaller than a
  // block. Both loops end at the first write that fails.
  while (::write(out, block.data(), block.size()) > 0) {
  }
  while (::write(out, block.data(), 1) > 0) {
  }
  ::close(out);
}

enum class Operation { text, html, retrieve };

// Where a fault is planted: the base directory of the run, and a directory
// beside it that nothing may touch.
struct Planting {
  fs::path base, outside;
  // A reference to the fixture's own list, so that a mount recorded while planting is undone in
  // TearDown however the test ends.
  std::vector<fs::path>& mounts;
  // A reason set here makes the test skip. GTEST_SKIP inside a plant function would return from
  // that function alone, and the test would carry on.
  std::string skip;
};

struct PlantedFault {
  const char* label;
  // A plain function pointer takes only lambdas without captures, so a plant function gets its
  // paths from the Planting argument.
  void (*plant)(Planting&);
  Operation operation;
  // Names passed to FillList one by one; left empty for the retriever, which does not use them.
  std::vector<std::string> selection;
  // For a reporter, each unwritten file as "name: reason", the name relative
  // to the base directory; for the retriever, its console output.
  std::string report;
  // May be null when the report and the common checks say enough. It runs in the parent after the
  // child has ended.
  void (*check)(const fs::path& base);
  rlim_t fileSizeLimit = RLIM_INFINITY;
};

void PrintTo(const PlantedFault& param, std::ostream* os) { *os << param.label; }

// Shared by the check of written files and by the planted input file, so both follow the same
// layout.
const std::string piPlusFileStart = "\npi+ 211\n2 0 -1 0\n";

void ExpectPiPlusFile(const fs::path& base) {
  // The status of the entry itself is taken, without following links: a link still in place and
  // pointing to a regular file must fail here.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(base / "pi+.txt")));
  EXPECT_TRUE(zqtest::ReadFile(base / "pi+.txt").starts_with(piPlusFileStart));
}

// A pi+ file whose mass would change the catalogue if it were read.
std::string EditedPiPlusFile() {
  return piPlusFileStart + "2.0000000e-01 2.5284000e-17 1.0000000e+00\n2.6033000e-08\n";
}

class PlantedFaultTest : public LibraryFaultTest,
                         public ::testing::WithParamInterface<PlantedFault> {
 protected:
  void SetUp() override {
    LibraryFaultTest::SetUp();
    // The slash in the name puts this particle's files into a subdirectory, sub/x.txt or
    // sub/x.html, which lets the cases plant a link at "sub".
    Insert({.name = "sub/x", .encoding = 90});
    fs::create_directories(base);
    fs::create_directories(outside);
    zqtest::WriteFile(outside / "victim", "the victim's own bytes\n");
  }
  void TearDown() override {
    // Unmounting has to come before the temporary directory is removed, since a mount point cannot
    // be deleted. The detaching form works even if something still holds the mount busy.
    for (const fs::path& mount : mounts) ::umount2(mount.c_str(), MNT_DETACH);
    LibraryFaultTest::TearDown();
  }

  // Runs the case's operation in a child; what it reports, or none.
  std::optional<std::string> Run() {
    const PlantedFault& fault = GetParam();
    const std::string option = base.string();
    return RunWithin(5, [&fault, &option]() -> std::string {
      // Created inside the child and before the reporters run, so the limit applies to their files
      // and not to the test program.
      const zqtest::FileSizeLimit limit(fault.fileSizeLimit);
      if (fault.operation == Operation::retrieve) {
        // The comparison has to be made here in the child, whose copy of the catalogue is the one
        // a retrieval would change. A difference becomes a line of the returned text, so an empty
        // report means both silence and unchanged values.
        const std::vector<double> values = CatalogueValues();
        zqtest::ZqcoutCapture console;
        ZqTextPPRetriever retriever;
        retriever.Retrieve(option);
        return console.str() + (CatalogueValues() != values ? "the catalogue changed\n" : "");
      }
      ZqTextPPReporter text;
      ZqHtmlPPReporter html;
      // Both reporters exist, but only the chosen one is filled and printed. The cast gives the
      // two branches a common type.
      ZqVParticlePropertyReporter& reporter = fault.operation == Operation::text
                                                  ? static_cast<ZqVParticlePropertyReporter&>(text)
                                                  : html;
      for (const std::string& name : fault.selection) reporter.FillList(name);
      reporter.Print(option);
      const auto& unwritten = fault.operation == Operation::text ? text.GetUnwrittenFileReasons()
                                                                 : html.GetUnwrittenFileReasons();
      std::string report;
      for (const auto& file : unwritten) {
        // Cuts the base and its slash. With the option "/tmp/t/base", 11 characters long, the path
        // "/tmp/t/base/pi+.txt" loses 12 and leaves "pi+.txt".
        report += file.path.substr(option.size() + 1) + ": " + file.reason + "\n";
      }
      return report;
    });
  }

  const fs::path base = root.path() / "base";
  const fs::path outside = root.path() / "outside";
  std::vector<fs::path> mounts;
};

TEST_P(PlantedFaultTest, HoldsWithoutBlockingTouchingAnythingOutsideOrLeavingAHalfWrittenFile) {
  const PlantedFault& fault = GetParam();
  Planting planting{base, outside, mounts, {}};
  fault.plant(planting);
  if (!planting.skip.empty()) GTEST_SKIP() << planting.skip;
  // Taken after planting, because some cases put their own input files into the outside directory.
  const std::vector<std::string> outsideBefore = zqtest::DirectoryListing(outside);

  const std::optional<std::string> report = Run();

  // This must be an ASSERT, since the next line dereferences the report.
  ASSERT_TRUE(report.has_value()) << "the operation blocked or did not end cleanly";
  EXPECT_EQ(*report, fault.report);
  EXPECT_EQ(zqtest::DirectoryListing(outside), outsideBefore);
  EXPECT_EQ(Temporaries(base), std::vector<std::string>{});
  if (fault.check) fault.check(base);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PlantedFaultTest,
    ::testing::Values(
        PlantedFault{
            "LinkToAVictimOutside",
            [](Planting& p) { fs::create_symlink(p.outside / "victim", p.base / "pi+.txt"); },
            Operation::text,
            {"pi+"},
            "",
            ExpectPiPlusFile},
        PlantedFault{
            "HardLinkToAVictimOutside",
            [](Planting& p) { fs::create_hard_link(p.outside / "victim", p.base / "pi+.txt"); },
            Operation::text,
            {"pi+"},
            "",
            ExpectPiPlusFile},
        PlantedFault{
            "DanglingLinkLeadingOutside",
            [](Planting& p) { fs::create_symlink(p.outside / "made", p.base / "pi+.txt"); },
            Operation::text,
            {"pi+"},
            "",
            ExpectPiPlusFile},
        PlantedFault{
            "IndexPageThatIsALink",
            [](Planting& p) { fs::create_symlink(p.outside / "victim", p.base / "index.html"); },
            Operation::html,
            {"pi+"},
            "",
            [](const fs::path& base) {
              EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(base / "index.html")));
              EXPECT_TRUE(zqtest::ReadFile(base / "index.html").starts_with("<HTML>\n"));
            }},
        PlantedFault{"LinkedSubdirectoryLeadingOutside",
                     [](Planting& p) { fs::create_directory_symlink(p.outside, p.base / "sub"); },
                     Operation::text,
                     {"sub/x"},
                     "sub/x.txt: outside the base directory\n",
                     nullptr},
        PlantedFault{"LinkedSubdirectoryStayingInside",
                     [](Planting& p) {
                       fs::create_directory(p.base / "real");
                       // The target is relative and resolves from the link's own directory, so
                       // "sub" leads to base/real and the page may be written through it.
                       fs::create_directory_symlink("real", p.base / "sub");
                     },
                     Operation::html,
                     {"sub/x"},
                     "",
                     [](const fs::path& base) {
                       EXPECT_TRUE(fs::is_regular_file(base / "real" / "x.html"));
                     }},
        PlantedFault{"PipeAtATextFile",
                     [](Planting& p) { ::mkfifo((p.base / "pi+.txt").c_str(), 0644); },
                     Operation::text,
                     {"pi+", "e-"},
                     "pi+.txt: not a regular file\n",
                     [](const fs::path& base) {
                       EXPECT_TRUE(fs::is_fifo(base / "pi+.txt"));
                       // The file after the pipe in the selection is written too: a refusal
                       // affects one file, not the run.
                       EXPECT_TRUE(fs::is_regular_file(base / "e-.txt"));
                     }},
        PlantedFault{
            "PipeAtTheIndexPage",
            [](Planting& p) { ::mkfifo((p.base / "index.html").c_str(), 0644); },
            Operation::html,
            {"pi+"},
            "index.html: not a regular file\n",
            [](const fs::path& base) { EXPECT_TRUE(fs::is_regular_file(base / "pi+.html")); }},
        PlantedFault{"PipeAsAnInputFile",
                     [](Planting& p) { ::mkfifo((p.base / "pi+.txt").c_str(), 0644); },
                     Operation::retrieve,
                     {},
                     "",
                     nullptr},
        PlantedFault{"LinkAsAnInputFile",
                     [](Planting& p) {
                       zqtest::WriteFile(p.outside / "pi+.txt", EditedPiPlusFile());
                       fs::create_symlink(p.outside / "pi+.txt", p.base / "pi+.txt");
                     },
                     Operation::retrieve,
                     {},
                     "",
                     nullptr},
        PlantedFault{"InputFileBelowALinkedSubdirectory",
                     [](Planting& p) {
                       // The content names the inserted particle and its encoding 90, so that it
                       // is the place of the file, below a link leading outside, that keeps it
                       // from being read.
                       zqtest::WriteFile(p.outside / "x.txt", "\nsub/x 90\n-1 0 0 0\n9 0 0\n0\n");
                       fs::create_directory_symlink(p.outside, p.base / "sub");
                     },
                     Operation::retrieve,
                     {},
                     "",
                     nullptr},
        PlantedFault{"WriteCutByTheFileSizeLimit",
                     [](Planting& p) { zqtest::WriteFile(p.base / "pi+.txt", "the old file\n"); },
                     Operation::text,
                     {"pi+"},
                     "pi+.txt: File too large\n",
                     [](const fs::path& base) {
                       // The text for pi+ needs more than the 100 bytes allowed below, while the
                       // old file is shorter; finding it whole shows that the new text was not
                       // written over it.
                       EXPECT_EQ(zqtest::ReadFile(base / "pi+.txt"), "the old file\n");
                     },
                     100},
        PlantedFault{"WriteCutByAFullDevice",
                     [](Planting& p) {
                       // Mounting needs privileges that the test may lack, so a failure skips the
                       // case. The mount covers the base directory, so files for the case have to
                       // be made after it.
                       if (::mount("tmpfs", p.base.c_str(), "tmpfs", 0, "size=64k") != 0) {
                         p.skip = "cannot mount a small file system here; test skipped";
                         return;
                       }
                       p.mounts.push_back(p.base);
                       // The old page must be written before FillUp, while there is still room for
                       // it.
                       zqtest::WriteFile(p.base / "pi+.html", "the old page\n");
                       FillUp(p.base);
                     },
                     Operation::html,
                     {"pi+"},
                     "index.html: No space left on device\npi+.html: No space left on device\n",
                     [](const fs::path& base) {
                       EXPECT_EQ(zqtest::ReadFile(base / "pi+.html"), "the old page\n");
                       // No index page existed before, so not even an empty or cut one may remain.
                       EXPECT_FALSE(fs::exists(base / "index.html"));
                     }}),
    [](const auto& info) { return std::string(info.param.label); });

// Two writers at once on one directory, each writing its own version of the
// same files again and again, while a reader looks on: the reader only ever
// finds whole files, as one of the writers wrote them, and so does the end.
TEST_F(LibraryFaultTest, TwoWritersAtOnceLeaveOnlyWholeFiles) {
  ZqParticleDefinition* piPlus = ZqParticleTable::GetParticleTable()->FindParticle("pi+");
  const fs::path shared = root.path() / "shared";
  const std::vector<double> masses = {100.0, 200.0};
  std::vector<fs::path> versions;
  for (const double mass : masses) {
    piPlus->SetMass(mass);
    // The index shows the property records, brought up to date by Clear.
    ZqParticlePropertyTable::GetParticlePropertyTable()->Clear();
    // The size is read before the push, so mass 100.0 goes to version-0 and 200.0 to version-1.
    versions.push_back(root.path() / ("version-" + std::to_string(versions.size())));
    // Each version is also written to the shared directory, so before the writers start it already
    // holds a complete set, that of mass 200.0, and the reader finds the files from its first
    // look.
    for (const fs::path& directory : {versions.back(), shared}) {
      fs::create_directories(directory);
      ZqTextPPReporter text;
      text.FillList("all");
      text.Print(directory.string());
      ZqHtmlPPReporter html;
      html.FillList("all");
      html.Print(directory.string());
    }
  }
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(versions[0])) {
    names.push_back(entry.path().filename().string());
  }
  // If the two versions were equal, a mixture of them could not be told from a whole file and the
  // test would prove nothing.
  ASSERT_NE(zqtest::ReadFile(versions[0] / "pi+.txt"), zqtest::ReadFile(versions[1] / "pi+.txt"));
  const auto firstNotWhole = [&]() -> std::optional<std::string> {
    for (const std::string& name : names) {
      // The shared file is read once and the same bytes are compared with both versions. Reading
      // it again for the second comparison could meet a replacement in between.
      const std::string written = zqtest::ReadFile(shared / name);
      if (written != zqtest::ReadFile(versions[0] / name) &&
          written != zqtest::ReadFile(versions[1] / name)) {
        return name;
      }
    }
    return std::nullopt;
  };

  std::vector<pid_t> writers;
  for (const double mass : masses) {
    writers.push_back(StartUnderAlarm(20, [&] {
      // Each child sets the mass in its own copy of the catalogue, so the two writers do not
      // disturb each other. The parent's value is still 200.0 from the loop above, and the
      // property records need clearing again for the new one.
      piPlus->SetMass(mass);
      ZqParticlePropertyTable::GetParticlePropertyTable()->Clear();
      ZqTextPPReporter text;
      text.FillList("all");
      ZqHtmlPPReporter html;
      html.FillList("all");
      for (int round = 0; round < 50; ++round) {
        text.Print(shared.string());
        html.Print(shared.string());
      }
      return text.GetUnwrittenFiles().empty() && html.GetUnwrittenFiles().empty() ? 0 : 1;
    }));
  }
  std::optional<std::string> seenNotWhole;
  for (std::size_t running = writers.size(); running > 0;) {
    if (!seenNotWhole) seenNotWhole = firstNotWhole();
    for (pid_t& writer : writers) {
      int status = 0;
      // While the files look whole, WNOHANG returns at once for a writer still at work, so the
      // reader can look again. Once a broken file is found, there is nothing more to look for and
      // the wait may block.
      if (writer <= 0 || ::waitpid(writer, &status, seenNotWhole ? 0 : WNOHANG) != writer) continue;
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed or blocked";
      // A process can be waited for only once, so a finished writer is marked to be passed over in
      // later rounds.
      writer = 0;
      --running;
    }
  }

  EXPECT_EQ(seenNotWhole, std::nullopt) << "a reader found a file that was not whole";
  // The last look inside the loop came before the last writer was collected, so the final state
  // needs a check of its own.
  EXPECT_EQ(firstNotWhole(), std::nullopt) << "a file ended not whole";
  EXPECT_EQ(Temporaries(shared), std::vector<std::string>{});
}

}  // namespace
