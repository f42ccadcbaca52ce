// No data file, however long its lines or however many they are, makes the
// table use memory without bound or lets an exception out of its constructor.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "IsotopeTableTest.hh"
#include "ZqIsotopeMagneticMomentTable.hh"
#include "ZqToolkitTestHooks.hh"

namespace {

using BoundedLoadingTest = zqtest::IsotopeTableTest;
using zqtest::Level;

// The line of NUL bytes stands for a line that never ends: the loader reads
// it all, keeps a fixed part of it and goes on with the next line. The heap
// is watched from another thread while the table loads.
TEST_F(BoundedLoadingTest, ALineOfManyMegabytesIsReadInFixedMemory) {
  constexpr std::size_t lineBytes = 32u << 20;
  const auto path = directory.path() / "moments.txt";
  {
    std::ofstream file(path, std::ios::binary);
    const std::string block(1 << 20, '\0');
    for (std::size_t written = 0; written < lineBytes; written += block.size()) file << block;
    file << "\n3 Li 7 0 0 stable 3 3.256407\n";
  }
  SetDataFile(path.string());
  const auto baseline = zqtest::HeapBytesInUse();
  std::atomic<std::size_t> peakHeap{baseline.value_or(0)};
  std::atomic<bool> loaded{false};
  std::thread watcher([&] {
    while (!loaded) {
      if (const auto heap = zqtest::HeapBytesInUse()) peakHeap = std::max(peakHeap.load(), *heap);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  ZqIsotopeMagneticMomentTable table;
  loaded = true;
  watcher.join();

  ASSERT_EQ(table.GetRecordList().size(), 2u);
  EXPECT_EQ(Level::Of(*table.GetRecordList()[0]), (Level{0, 0, 0.0, 0, 0.0}));
  EXPECT_EQ(Level::Of(*table.GetRecordList()[1]),
            (Level{3, 7, 0.0, 3, 3.256407 * ZqIsotopeMagneticMomentTable::nuclearMagneton}));
  if (baseline) {
    EXPECT_LT(peakHeap.load(), *baseline + (8u << 20))
        << "heap in use rose from " << *baseline << " to " << peakHeap.load() << " bytes";
  }
}

// Loads the table with room for the process as it is and 64 MiB more, then
// ends the process: 0 when the table came back empty with one warning.
[[noreturn]] void LoadUnderAMemoryLimit() {
  std::ifstream status("/proc/self/statm");
  std::size_t pages = 0;
  status >> pages;
  const auto inUse = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
  const rlimit limit{inUse + (64u << 20), inUse + (64u << 20)};
  if (::setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(3);
  bool empty = false;
  {
    const zqtest::ZqcoutCapture console;
    ZqIsotopeMagneticMomentTable table;
    empty = table.GetRecordList().empty() && table.GetIsotope(1, 0, 0.0) == nullptr;
  }
  const auto& calls = ZqInternalTestHooks::ExceptionCalls();
  const bool warned =
      calls.size() == 1 && calls[0].code == "Out Of Memory" && calls[0].severity == ZqWarning;
  std::_Exit(empty && warned ? 0 : 1);
}

// Records are the one thing that grows with the file. When memory runs out
// the table must come back empty, with a warning, rather than throw out of its
// constructor.
TEST_F(BoundedLoadingTest, RunningOutOfMemoryLeavesTheTableEmptyWithOneWarning) {
  if (zqtest::UnderValgrind() || zqtest::UnderAddressSanitizer()) {
    GTEST_SKIP() << "the allocator is replaced, so a limit on the address space does not hold";
  }
  // Two million records need several times the 64 MiB.
  std::string data;
  for (int i = 0; i < 2000000; ++i) data += "1\n";
  zqtest::WriteFile(directory.path() / "many.txt", data);
  SetDataFile((directory.path() / "many.txt").string());
  GTEST_FLAG_SET(death_test_style, "fast");

  EXPECT_EXIT(LoadUnderAMemoryLimit(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
