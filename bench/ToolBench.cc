// The zqpartutils tool end to end: "zqpartutils --catalogue FILE text DIR"
// on a catalogue file of N particles (start, load, select, write every text
// property file, check and summary) against a plain program that reads the
// same catalogue file, splits it into tokens and writes the same files the
// same way (PlainTextWriter.cc). Both run as processes of their own, paired
// in every iteration; the time is wall-clock from start to exit, and the CPU
// time (user and system) is the child's.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "BenchSupport.hh"
#include "PairedRuns.hh"
#include "PlainFiles.hh"
#include "SyntheticCatalogue.hh"
#include "ZqCatalogueFile.hh"

extern char** environ;

namespace {

struct Run {
  bool succeeded = false;
  double wallSeconds = 0;
  double cpuSeconds = 0;
};

double Seconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) + 1e-6 * static_cast<double>(time.tv_usec);
}

// Runs the command with its output and errors discarded.
Run Spawn(const std::vector<std::string>& command) {
  std::vector<char*> arguments;
  for (const std::string& word : command) arguments.push_back(const_cast<char*>(word.c_str()));
  arguments.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  Run run;
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int error =
      posix_spawn(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return run;
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return run;
  run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  run.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

// The catalogue file of the synthetic catalogue of that size, and the pack of
// the files the tool writes from it, made once per size.
struct ToolInput {
  std::string catalogue;
  std::string pack;
  std::string error;
};

const ToolInput& InputFor(std::size_t particleCount) {
  static std::map<std::size_t, ToolInput> inputs;
  ToolInput& input = inputs[particleCount];
  if (!input.catalogue.empty() || !input.error.empty()) return input;
  const auto folder = zqbench::FreshDirectory("tool-input-" + std::to_string(particleCount));
  zqbench::BuildSyntheticCatalogue(particleCount);
  input.catalogue = (folder / "catalogue.txt").string();
  {
    std::ofstream out(input.catalogue);
    if (!ZqCatalogueFile::Write(out).written || !out.flush()) {
      input.error = "cannot write the catalogue file";
      return input;
    }
  }
  const auto written = zqbench::FreshDirectory("tool-captured");
  if (!Spawn({ZQ_TOOL_PATH, "--catalogue", input.catalogue, "text", written.string()}).succeeded) {
    input.error = "the tool failed on the catalogue file";
    return input;
  }
  const std::vector<zqbench::FileImage> files = zqbench::ReadDirectory(written);
  if (files.size() != particleCount) {
    input.error = "the tool wrote " + std::to_string(files.size()) + " files";
    return input;
  }
  input.pack = (folder / "pack").string();
  zqbench::WritePack(input.pack, files);
  return input;
}

// The tool and the plain program, one right after the other in every
// iteration (PairedRuns.hh).
void Measure(benchmark::State& state) {
  const ToolInput& input = InputFor(static_cast<std::size_t>(state.range(0)));
  if (!input.error.empty()) {
    state.SkipWithError(input.error.c_str());
    return;
  }
  const std::string library = zqbench::FreshDirectory("tool-library").string();
  const std::string plain = zqbench::FreshDirectory("tool-plain").string();
  const auto spawning = [](std::vector<std::string> command) {
    return [command] {
      const Run run = Spawn(command);
      return run.succeeded ? run.cpuSeconds : -1.0;
    };
  };
  zqbench::MeasurePairedProcesses(
      state,
      {{"library", spawning({ZQ_TOOL_PATH, "--catalogue", input.catalogue, "text", library})},
       {"plain", spawning({ZQ_PLAIN_TEXT_WRITER_PATH, input.catalogue, input.pack, plain})}});
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

const bool registered = [] {
  // End to end at 10,000 particles (or the sizes asked for, up to that).
  for (const std::int64_t size : zqbench::BenchmarkSizes()) {
    if (size > 10000) continue;
    benchmark::RegisterBenchmark("ToolText/paired", Measure)
        ->Arg(size)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
