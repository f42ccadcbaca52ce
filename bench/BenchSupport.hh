#ifndef ZQ_BENCH_SUPPORT_HH
#define ZQ_BENCH_SUPPORT_HH

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zqbench {

// The catalogue sizes every size-dependent benchmark runs at: 1,000, 10,000
// and 100,000, or the comma-separated list in ZQ_BENCH_SIZES (the smoke run
// of the test command uses one tiny size).
const std::vector<std::int64_t>& BenchmarkSizes();

// Registers `function` once per size under "<measure>/<variant>/<N>"; the
// size reaches the function as state.range(0). Benchmarks of one size are
// registered together so that the library and its baselines run back to
// back on the same file system state. Each reports wall-clock time and the
// process's CPU time (user and system), and its iterations are counted by
// wall-clock time, since on a disk the kernel's work may happen elsewhere.
using BenchmarkFunction = void (*)(benchmark::State&);
struct Variant {
  const char* name;
  BenchmarkFunction function;
};
void RegisterPerSize(const char* measure, std::vector<Variant> variants);
// Registers one paired measurement (PairedRuns.hh) per size, as
// "<measure>/paired/<N>", timed by hand.
void RegisterPairedPerSize(const char* measure, BenchmarkFunction function);

// Builds the synthetic catalogue of that size, unless it is already there.
void UseSyntheticCatalogue(std::size_t particleCount);

// An empty directory of that name under the benchmarks' scratch folder:
// $ZQ_BENCH_DIR when set, else a folder of this process under /dev/shm (or
// the system's temporary directory without it), removed when the process
// ends.
std::filesystem::path FreshDirectory(const std::string& name);

// What a reporter wrote: every regular file of a directory, with its bytes.
struct FileImage {
  std::string name;  // relative to the directory
  std::string bytes;
};
std::vector<FileImage> ReadDirectory(const std::filesystem::path& directory);
std::size_t TotalBytes(const std::vector<FileImage>& files);

// A file of the shared reference data; empty when that folder is absent.
std::filesystem::path ReferenceData(const std::string& relativePath);

// Files and bytes per second for a benchmark that writes or reads `files`
// once per iteration.
void CountFiles(benchmark::State& state, const std::vector<FileImage>& files);

}  // namespace zqbench

#endif
