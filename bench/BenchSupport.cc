/*
 * Shared support for the benchmarks: it silences Zqcout, chooses the catalogue sizes, registers a
 * benchmark once per size, and hands out scratch directories and reads back what was written into
 * them. Some state lasts for the whole process: the redirected buffer, the scratch folder, the
 * list of sizes and the size of the catalogue last built. The benchmark files register themselves
 * while their statics are initialised, so the sizes are read from the environment before main
 * starts, whereas the scratch folder is created when a directory is first asked for.
 */
#include "BenchSupport.hh"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <streambuf>
#include <system_error>

#include "SyntheticCatalogue.hh"
#include "ZqParticleTable.hh"
#include "Zqcout.hh"

namespace zqbench {
namespace {

// Look-ups describe every hit on Zqcout. The benchmarks keep the formatting
// that this costs but not a terminal's speed, so the text goes nowhere.
class DiscardingBuffer : public std::streambuf {
 protected:
  // Returning eof would tell the stream that the write failed, so not_eof maps an eof argument to
  // some other value.
  int overflow(int c) override { return traits_type::not_eof(c); }
  // Claims the full count, since a smaller one would count as a failed write.
  std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

class QuietConsole {
 public:
  QuietConsole() : previous(Zqcout.rdbuf(&discard)) {}
  // Runs before the members are destroyed, so Zqcout stops pointing at discard while that buffer
  // still exists.
  ~QuietConsole() { Zqcout.rdbuf(previous); }

 private:
  DiscardingBuffer discard;
  std::streambuf* previous;
};
const QuietConsole quietConsole;

class ScratchFolder {
 public:
  const std::filesystem::path& Path() {
    if (root.empty()) {
      // An empty ZQ_BENCH_DIR counts as unset. A folder chosen this way leaves owned false, so the
      // destructor keeps it.
      if (const char* chosen = std::getenv("ZQ_BENCH_DIR"); chosen && *chosen) {
        root = chosen;
      } else {
        // A memory file system by default: the disk's write-back and discards
        // would otherwise swamp the differences being measured.
        std::error_code error;
        // With an error code a missing /dev/shm gives false instead of an exception.
        const bool memory = std::filesystem::is_directory("/dev/shm", error);
        // The process id keeps simultaneous runs apart: process 4242 uses /dev/shm/zqbench-4242.
        root =
            (memory ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path()) /
            ("zqbench-" + std::to_string(getpid()));
        owned = true;
      }
      std::filesystem::create_directories(root);
    }
    return root;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    // The error code overload matters here, because an exception leaving a destructor would end
    // the process.
    if (owned) std::filesystem::remove_all(root, ignored);
  }

 private:
  std::filesystem::path root;
  bool owned = false;
};
ScratchFolder scratch;

std::vector<std::int64_t> SizesFromEnvironment() {
  std::vector<std::int64_t> sizes;
  if (const char* list = std::getenv("ZQ_BENCH_SIZES"); list && *list) {
    std::istringstream in(list);
    for (std::string item; std::getline(in, item, ',');) {
      // Text that does not start with a number converts to 0 and is dropped with the negatives:
      // "1000,x,-5,20" gives 1000 and 20.
      if (const long long size = std::atoll(item.c_str()); size > 0) sizes.push_back(size);
    }
  }
  if (sizes.empty()) sizes = {1000, 10000, 100000};
  return sizes;
}

}  // namespace

const std::vector<std::int64_t>& BenchmarkSizes() {
  // Initialised on the first call, so static initialisers in other files can use it whatever order
  // the files are initialised in.
  static const std::vector<std::int64_t> sizes = SizesFromEnvironment();
  return sizes;
}

void RegisterPerSize(const char* measure, std::vector<Variant> variants) {
  for (std::int64_t size : BenchmarkSizes()) {
    for (const Variant& variant : variants) {
      benchmark::RegisterBenchmark((std::string(measure) + "/" + variant.name).c_str(),
                                   variant.function)
          ->Arg(size)
          ->MeasureProcessCPUTime()
          ->UseRealTime();
    }
  }
}

// With manual time the function must call SetIterationTime in each iteration, as MeasurePaired
// does.
void RegisterPairedPerSize(const char* measure, BenchmarkFunction function) {
  for (std::int64_t size : BenchmarkSizes()) {
    benchmark::RegisterBenchmark((std::string(measure) + "/paired").c_str(), function)
        ->Arg(size)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
}

void UseSyntheticCatalogue(std::size_t particleCount) {
  static std::size_t built = 0;
  // The remembered size alone is not enough: the load benchmarks empty the table with RemoveAll,
  // after which built may still say 1000 while Size() is 0.
  if (built == particleCount && ZqParticleTable::GetParticleTable()->Size() == particleCount) {
    return;
  }
  BuildSyntheticCatalogue(particleCount);
  built = particleCount;
}

std::filesystem::path FreshDirectory(const std::string& name) {
  const std::filesystem::path directory = scratch.Path() / name;
  // Asking for a name again deletes what the earlier caller put there, so benchmarks that need
  // their files kept use distinct names.
  std::filesystem::remove_all(directory);
  std::filesystem::create_directories(directory);
  return directory;
}

std::vector<FileImage> ReadDirectory(const std::filesystem::path& directory) {
  std::vector<FileImage> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    // Names keep their subfolder, so equal file names in different folders stay distinct.
    files.push_back({entry.path().lexically_relative(directory).string(),
                     std::string(std::istreambuf_iterator<char>(in), {})});
  }
  // In name order, whatever order the file system lists them in.
  std::sort(files.begin(), files.end(),
            [](const FileImage& a, const FileImage& b) { return a.name < b.name; });
  return files;
}

std::size_t TotalBytes(const std::vector<FileImage>& files) {
  std::size_t total = 0;
  for (const FileImage& file : files) total += file.bytes.size();
  return total;
}

std::filesystem::path ReferenceData(const std::string& relativePath) {
  const std::filesystem::path path = std::filesystem::path(ZQ_SHARED_DATA_DIR) / relativePath;
  return std::filesystem::exists(path) ? path : std::filesystem::path();
}

void CountFiles(benchmark::State& state, const std::vector<FileImage>& files) {
  // The library divides these totals by the elapsed time, so they cover all iterations: 3 files
  // over 10 iterations count as 30 items.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(files.size()));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(TotalBytes(files)));
  state.counters["files"] = static_cast<double>(files.size());
}

}  // namespace zqbench
