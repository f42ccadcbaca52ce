#ifndef ZQ_BENCH_PAIRED_RUNS_HH
#define ZQ_BENCH_PAIRED_RUNS_HH

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

namespace zqbench {

// One of the operations that a paired measurement compares: the library's,
// or plain code's doing the same work.
struct PairedRun {
  std::string name;  // "library", "floor", ...
  std::function<void()> run;
};

// Times the library's operation (the first run) and its baselines in the
// same iteration, one right after another, in an order that turns round
// from one iteration to the next, so that whatever the machine does
// meanwhile falls on all of them alike. Each run's wall-clock time and the
// process's CPU time are reported per iteration as the counters
// "<name>_wall" and "<name>_cpu", and the library's against each baseline's
// as "<name>_wall_ratio" and "<name>_cpu_ratio"; the iteration's time is the
// library's.
void MeasurePaired(benchmark::State& state, const std::vector<PairedRun>& runs);

// The same for runs that are processes of their own: each run returns the
// child's CPU time in seconds, or a negative number when it failed.
struct PairedProcess {
  std::string name;
  std::function<double()> run;
};
void MeasurePairedProcesses(benchmark::State& state, const std::vector<PairedProcess>& runs);

}  // namespace zqbench

#endif
