// ZqHtmlPPReporter::Print (index and pages) of the whole catalogue against
// plain code writing the same bytes, with the same baselines as the text
// reporter's: the floor (new file, one write() per line, renamed over the
// target), the lines written in place, and each file in one write().

#include <string>

#include "CapturedOutput.hh"
#include "PlainFiles.hh"
#include "ZqHtmlPPReporter.hh"

namespace {

using zqbench::Placement;
using zqbench::Writes;

const zqbench::CapturedOutput* Output(benchmark::State& state) {
  const auto& output = zqbench::HtmlReporterOutput(static_cast<std::size_t>(state.range(0)));
  if (output.files.empty()) {
    state.SkipWithError("the HTML reporter wrote no file");
    return nullptr;
  }
  return &output;
}

void Library(benchmark::State& state) {
  const auto* output = Output(state);
  if (!output) return;
  const std::string option =
      zqbench::FreshDirectory("html-library").string() + " " + zqbench::kHtmlComment;
  ZqHtmlPPReporter reporter;
  reporter.FillList("all");
  for (auto _ : state) reporter.Print(option);
  zqbench::CountFiles(state, output->files);
}

template <Writes writes, Placement placement>
void Plain(benchmark::State& state) {
  const auto* output = Output(state);
  if (!output) return;
  const auto directory = zqbench::FreshDirectory("html-plain");
  for (auto _ : state) zqbench::WritePlainFiles(directory, output->files, writes, placement);
  zqbench::CountFiles(state, output->files);
}

const bool registered = [] {
  zqbench::RegisterPerSize(
      "HtmlPrint", {{"library", Library},
                    {"floor", Plain<Writes::kPerLine, Placement::kReplaceWhole>},
                    {"in_place", Plain<Writes::kPerLine, Placement::kInPlace>},
                    {"one_write", Plain<Writes::kPerFile, Placement::kReplaceWhole>}});
  return true;
}();

}  // namespace
