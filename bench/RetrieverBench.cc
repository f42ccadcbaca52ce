// ZqTextPPRetriever::Retrieve of unedited files, one per particle, against
// the floor in the same iterations: plain code that makes the same system
// calls (the directory held open; for each file open, status, one read,
// close) and splits the bytes into tokens.

#include <string>
#include <vector>

#include "CapturedOutput.hh"
#include "PairedRuns.hh"
#include "PlainFiles.hh"
#include "ZqTextPPRetriever.hh"

namespace {

void Retrieve(benchmark::State& state) {
  const auto& output = zqbench::TextReporterOutput(static_cast<std::size_t>(state.range(0)));
  if (output.files.empty()) {
    state.SkipWithError("the text reporter wrote no file to read back");
    return;
  }
  const std::string directory = output.directory.string();
  std::vector<std::string> names;
  for (const auto& file : output.files) names.push_back(file.name);
  std::string buffer;
  ZqTextPPRetriever retriever;
  zqbench::MeasurePaired(
      state, {{"library", [&] { retriever.Retrieve(directory); }},
              {"floor", [&] {
                 benchmark::DoNotOptimize(
                     zqbench::ReadTokensOfFiles(output.directory, names, buffer));
               }}});
  zqbench::CountFiles(state, output.files);
}

const bool registered = [] {
  zqbench::RegisterPairedPerSize("Retrieve", Retrieve);
  return true;
}();

}  // namespace
