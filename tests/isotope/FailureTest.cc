// A data file that cannot be had leaves the table empty, with one warning and,
// depending on the catalogue's verbose level, one console line before it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>

#include "IsotopeTableTest.hh"
#include "ZqException.hh"
#include "ZqIsotopeMagneticMomentTable.hh"
#include "ZqParticleTable.hh"
#include "ZqToolkitTestHooks.hh"

namespace {

// Builds a table for each way the data file can be out of reach and checks the console text, the
// single warning and the empty result. Each case pairs a kind of data file with a verbose level;
// the fixture sets the environment variable to suit and returns the path as the console should
// show it. The table loads in its constructor, so the variable, the verbose level, the console
// capture and the exception observer must all be in place before it is built. The observer copies
// the console text at the moment of the warning, which shows that the line came first.
enum class DataFile { unset, empty, missing, missingWithControlBytes, directory, pipe, device };

struct FailureCase {
  const char* description;
  DataFile dataFile;
  int verboseLevel;
  bool consoleLine;

  // Names the case in failure messages.
  friend void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.description; }
};

const FailureCase failureCases[] = {
    {"unset variable is silent at level 0", DataFile::unset, 0, false},
    {"unset variable is silent at level 1", DataFile::unset, 1, false},
    {"unset variable is told at level 2", DataFile::unset, 2, true},
    {"missing file is silent at level 0", DataFile::missing, 0, false},
    {"missing file is told at level 1", DataFile::missing, 1, true},
    {"missing file is told at level 2", DataFile::missing, 2, true},
    {"empty variable is a path that cannot be opened", DataFile::empty, 1, true},
    {"a directory is a file that cannot be opened", DataFile::directory, 1, true},
    {"control bytes of the path are shown escaped", DataFile::missingWithControlBytes, 1, true},
    {"a named pipe is a file that cannot be opened", DataFile::pipe, 1, true},
    {"a device is a file that cannot be opened", DataFile::device, 1, true},
};

// The console text is compared as a whole, so both blanks after the colon count.
const std::string prefix = "ZqIsotopeMagneticMomentTable::ZqIsotopeMagneticMomentTable():  ";

class FailureTest : public zqtest::IsotopeTableTest,
                    public ::testing::WithParamInterface<FailureCase> {
 protected:
  // The path as the console line shows it, or nothing when the case leaves
  // the variable unset.
  std::string Prepare(DataFile dataFile) {
    switch (dataFile) {
      case DataFile::unset:
        UnsetDataFile();
        return {};
      case DataFile::empty:
        // A variable that is set but empty counts as a path: the expected line has nothing between
        // the prefix and " is not found", and the warning is the one for a file that cannot be
        // opened.
        SetDataFile("");
        return "";
      case DataFile::missing:
        SetDataFile((directory.path() / "absent.txt").string());
        return (directory.path() / "absent.txt").string();
      case DataFile::missingWithControlBytes:
        // A terminal would clear its screen at ESC [2J.
        SetDataFile((directory.path() / "absent\x1b[2J.txt").string());
        // The doubled backslash spells out the four characters \x1b, where the path set above
        // holds the single byte.
        return (directory.path() / "absent\\x1b[2J.txt").string();
      case DataFile::directory:
        SetDataFile(directory.path().string());
        return directory.path().string();
      case DataFile::pipe: {
        const std::string pipe = (directory.path() / "moments.fifo").string();
        // An EXPECT, because the fatal ASSERT form cannot be used in a function that returns a
        // value.
        EXPECT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        SetDataFile(pipe);
        // Nothing ever writes to the pipe; should the table wait for a
        // writer, this one comes after a while and leaves at once, so that
        // the test fails instead of hanging.
        unblocker = std::jthread([pipe](std::stop_token stop) {
          for (int waited = 0; waited < 3000 && !stop.stop_requested(); ++waited) {
            // With O_NONBLOCK, opening for writing fails at once while nobody has the pipe open
            // for reading, so the loop stays free to notice a stop request.
            const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0 && waited >= 1000) {
              ::close(writer);
              return;
            }
            if (writer >= 0) ::close(writer);
            // Each round sleeps at least a millisecond, so round 1000 comes after a second or
            // more.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
          }
        });
        return pipe;
      }
      case DataFile::device:
        // A plain open of /dev/null succeeds and reads as an empty file, which would load without
        // a warning.
        SetDataFile("/dev/null");
        return "/dev/null";
    }
    return {};
  }

  // Its destructor requests a stop and joins, so a test that finishes early does not wait for all
  // 3000 rounds. As a member of the derived class it ends before the base's directory does.
  std::jthread unblocker;
};

TEST_P(FailureTest, WarnsOnceAfterTheConsoleLineAndStaysEmpty) {
  const FailureCase& c = GetParam();
  const std::string path = Prepare(c.dataFile);
  ZqParticleTable::GetParticleTable()->SetVerboseLevel(c.verboseLevel);

  zqtest::ZqcoutCapture capture;
  // Tells a warning that never came from one that came while the console was still empty.
  std::string consoleAtWarning = "(no warning)";
  ZqInternalTestHooks::SetExceptionObserver(
      [&](const ZqInternalTestHooks::ExceptionCall&) { consoleAtWarning = capture.str(); });
  ZqIsotopeMagneticMomentTable table;

  const bool unset = c.dataFile == DataFile::unset;
  const std::string line =
      unset ? prefix + "Please setenv ZQIONMAGNETICMOMENT for the magnetic moment data.\n"
            : prefix + path + " is not found \n";
  const std::string expectedConsole = c.consoleLine ? line : "";
  EXPECT_EQ(capture.str(), expectedConsole);
  EXPECT_EQ(consoleAtWarning, expectedConsole);

  // Fatal, since front() on an empty list is undefined.
  ASSERT_EQ(ZqInternalTestHooks::ExceptionCalls().size(), 1u);
  const auto& warning = ZqInternalTestHooks::ExceptionCalls().front();
  EXPECT_EQ(warning.origin, "ZqIsotopeMagneticMomentTable");
  EXPECT_EQ(warning.code, "File Not Found");
  EXPECT_EQ(warning.severity, ZqWarning);
  EXPECT_EQ(warning.message,
            unset ? "Please setenv ZQIONMAGNETICMOMENT" : "Can not open ZQIONMAGNETICMOMENT file");

  EXPECT_TRUE(table.GetRecordList().empty());
  // A record left all 0 would match this look-up, so a null result also rules out a blank record.
  EXPECT_EQ(table.GetIsotope(0, 0, 0.0), nullptr);
  ZqIsotopeProperty wanted;
  EXPECT_FALSE(table.FindIsotope(&wanted));
  EXPECT_EQ(table.GetName(), "MagneticMoment");
}

// Named by index because test names cannot hold the blanks and punctuation of the descriptions.
INSTANTIATE_TEST_SUITE_P(Failures, FailureTest, ::testing::ValuesIn(failureCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
