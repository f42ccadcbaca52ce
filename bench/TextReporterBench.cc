// ZqTextPPReporter::Print of the whole catalogue against plain code writing
// the same bytes. The floor makes the library's own system calls: each file
// goes to a new file beside it, one write() per line (the flush at every line
// end), and is renamed over its target. Two more baselines show what the
// replace-whole rule and the per-line flush cost: the same lines written
// straight into the truncated file, and each file in one write() and renamed.

#include <string>

#include "CapturedOutput.hh"
#include "PlainFiles.hh"
#include "ZqTextPPReporter.hh"

namespace {

using zqbench::Placement;
using zqbench::Writes;

const zqbench::CapturedOutput* Output(benchmark::State& state) {
  const auto& output = zqbench::TextReporterOutput(static_cast<std::size_t>(state.range(0)));
  if (output.files.empty()) {
    state.SkipWithError("the text reporter wrote no file");
    return nullptr;
  }
  return &output;
}

void Library(benchmark::State& state) {
  const auto* output = Output(state);
  if (!output) return;
  const std::string directory = zqbench::FreshDirectory("text-library").string();
  ZqTextPPReporter reporter;
  reporter.FillList("all");
  for (auto _ : state) reporter.Print(directory);
  zqbench::CountFiles(state, output->files);
}

template <Writes writes, Placement placement>
void Plain(benchmark::State& state) {
  const auto* output = Output(state);
  if (!output) return;
  const auto directory = zqbench::FreshDirectory("text-plain");
  for (auto _ : state) zqbench::WritePlainFiles(directory, output->files, writes, placement);
  zqbench::CountFiles(state, output->files);
}

const bool registered = [] {
  zqbench::RegisterPerSize(
      "TextPrint", {{"library", Library},
                    {"floor", Plain<Writes::kPerLine, Placement::kReplaceWhole>},
                    {"in_place", Plain<Writes::kPerLine, Placement::kInPlace>},
                    {"one_write", Plain<Writes::kPerFile, Placement::kReplaceWhole>}});
  return true;
}();

}  // namespace
