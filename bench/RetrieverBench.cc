// ZqTextPPRetriever::Retrieve of unedited files, one per particle, against
// plain code that opens, reads and splits the same files into tokens.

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

void ReadSplit(benchmark::State& state) {
  const auto* output = Output(state);
  if (!output) return;
  std::vector<std::string> paths;
  for (const auto& file : output->files) paths.push_back((output->directory / file.name).string());
  std::string buffer;
  for (auto _ : state) {
    std::size_t tokens = 0;
    for (const std::string& path : paths) tokens += zqbench::ReadTokens(path, buffer);
    benchmark::DoNotOptimize(tokens);
  }
  zqbench::CountFiles(state, output->files);
}

const bool registered = [] {
  zqbench::RegisterPerSize("Retrieve", {{"library", Library}, {"read_split", ReadSplit}});
  return true;
}();

}  // namespace
