// ZqTextPPRetriever::Retrieve of unedited files, one per particle, against
// the floor: plain code that makes the same system calls (open, one read,
// close for each file), builds each path in one reused buffer and splits the
// bytes into tokens.

#include <string>
#include <vector>

#include "CapturedOutput.hh"
#include "PlainFiles.hh"
#include "ZqTextPPRetriever.hh"

namespace {

const zqbench::CapturedOutput* Output(benchmark::State& state) {
  const auto& output = zqbench::TextReporterOutput(static_cast<std::size_t>(state.range(0)));
  if (output.files.empty()) {
    state.SkipWithError("the text reporter wrote no file to read back");
    return nullptr;
  }
  return &output;
}

void Library(benchmark::State& state) {
  const auto* output = Output(state);
  if (!output) return;
  const std::string directory = output->directory.string();
  ZqTextPPRetriever retriever;
  for (auto _ : state) retriever.Retrieve(directory);
  zqbench::CountFiles(state, output->files);
}

void Floor(benchmark::State& state) {
  const auto* output = Output(state);
  if (!output) return;
  std::vector<std::string> names;
  for (const auto& file : output->files) names.push_back(file.name);
  std::string buffer;
  for (auto _ : state) {
    benchmark::DoNotOptimize(zqbench::ReadTokensOfFiles(output->directory, names, buffer));
  }
  zqbench::CountFiles(state, output->files);
}

const bool registered = [] {
  zqbench::RegisterPerSize("Retrieve", {{"library", Library}, {"floor", Floor}});
  return true;
}();

}  // namespace
