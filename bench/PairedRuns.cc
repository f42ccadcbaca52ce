/*
 * Times several pieces of work within the same iterations, so that slow changes in the machine's
 * state fall on all of them. A round runs each entry once and adds its wall and CPU seconds to
 * that entry's totals, which become counters after the last iteration. Entry 0 is the reference:
 * its wall time is the iteration time given to the library, and the ratios compare it with the
 * others.
 */
#include "PairedRuns.hh"

#include <time.h>

#include <chrono>
#include <cstddef>

namespace zqbench {
namespace {

// Covers all threads of this process but not its children, which is why MeasurePairedProcesses
// takes the CPU time from the run itself.
double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

struct Totals {
  double wall = 0;
  double cpu = 0;
};

// Runs every measure once, forwards in even rounds and backwards in odd
// ones. The rounds are counted across repetitions too: a large catalogue
// makes one iteration per repetition, and its order must still turn round.
std::size_t round = 0;

// With three entries an even round calls measure with 0, 1, 2 and an odd one with 2, 1, 0. Callers
// must therefore go by the index, not by the order of the calls.
template <typename Measure>
void Round(std::size_t count, Measure measure) {
  const bool forwards = round++ % 2 == 0;
  for (std::size_t k = 0; k < count; ++k) measure(forwards ? k : count - 1 - k);
}

void Report(benchmark::State& state, const std::vector<std::string>& names,
            const std::vector<Totals>& totals) {
  const auto perIteration = benchmark::Counter::kAvgIterations;
  for (std::size_t i = 0; i < names.size(); ++i) {
    state.counters[names[i] + "_wall"] = benchmark::Counter(totals[i].wall, perIteration);
    state.counters[names[i] + "_cpu"] = benchmark::Counter(totals[i].cpu, perIteration);
    if (i == 0) continue;
    // Entry 0 over the baseline, so 6 s against 4 s gives 1.5, meaning entry 0 was slower. The
    // totals share one iteration count, which cancels out. A zero total gets no ratio, which
    // avoids a division by zero.
    if (totals[i].wall > 0) state.counters[names[i] + "_wall_ratio"] = totals[0].wall / totals[i].wall;
    if (totals[i].cpu > 0) state.counters[names[i] + "_cpu_ratio"] = totals[0].cpu / totals[i].cpu;
  }
}

}  // namespace

void MeasurePaired(benchmark::State& state, const std::vector<PairedRun>& runs) {
  std::vector<Totals> totals(runs.size());
  std::vector<std::string> names;
  for (const PairedRun& run : runs) names.push_back(run.name);
  for (auto _ : state) {
    double libraryWall = 0;
    Round(runs.size(), [&](std::size_t i) {
      const double cpuBefore = ProcessCpuSeconds();
      const auto start = std::chrono::steady_clock::now();
      runs[i].run();
      const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      totals[i].wall += wall;
      totals[i].cpu += ProcessCpuSeconds() - cpuBefore;
      if (i == 0) libraryWall = wall;
    });
    state.SetIterationTime(libraryWall);
  }
  Report(state, names, totals);
}

// Each run returns its CPU seconds, or a negative number if it failed.
void MeasurePairedProcesses(benchmark::State& state, const std::vector<PairedProcess>& runs) {
  std::vector<Totals> totals(runs.size());
  std::vector<std::string> names;
  for (const PairedProcess& run : runs) names.push_back(run.name);
  bool failed = false;
  for (auto _ : state) {
    double libraryWall = 0;
    Round(runs.size(), [&](std::size_t i) {
      const auto start = std::chrono::steady_clock::now();
      const double cpu = runs[i].run();
      const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      failed = failed || cpu < 0;
      totals[i].wall += wall;
      totals[i].cpu += cpu;
      if (i == 0) libraryWall = wall;
    });
    // Checked once the round is complete, so the other entries still run after a failure.
    // Returning here skips Report, and the negative CPU value never reaches a counter.
    if (failed) {
      state.SkipWithError(("a run of " + names.front() + " or a baseline failed").c_str());
      return;
    }
    state.SetIterationTime(libraryWall);
  }
  Report(state, names, totals);
}

}  // namespace zqbench
