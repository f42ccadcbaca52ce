// ZqHtmlPPReporter::Print (index and pages) of the whole catalogue against
// plain code writing the same bytes, all in the same iterations, with the
// baselines of the text reporter's benchmark: the floor (new file, one
// write() per line, renamed over the target), the lines written in place,
// and each file in one write().

#include <filesystem>
#include <string>

#include "CapturedOutput.hh"
#include "PairedRuns.hh"
#include "PlainFiles.hh"
#include "ZqHtmlPPReporter.hh"

namespace {

using zqbench::Placement;
using zqbench::Writes;

void Print(benchmark::State& state) {
  const auto& output = zqbench::HtmlReporterOutput(static_cast<std::size_t>(state.range(0)));
  if (output.files.empty()) {
    state.SkipWithError("the HTML reporter wrote no file");
    return;
  }
  const std::string option =
      zqbench::FreshDirectory("html-library").string() + " " + zqbench::kHtmlComment;
  const std::filesystem::path plain = zqbench::FreshDirectory("html-plain");
  ZqHtmlPPReporter reporter;
  reporter.FillList("all");
  const auto writePlain = [&](Writes writes, Placement placement) {
    return [&, writes, placement] {
      zqbench::WritePlainFiles(plain, output.files, writes, placement);
    };
  };
  zqbench::MeasurePaired(
      state, {{"library", [&] { reporter.Print(option); }},
              {"floor", writePlain(Writes::kPerLine, Placement::kReplaceWhole)},
              {"in_place", writePlain(Writes::kPerLine, Placement::kInPlace)},
              {"one_write", writePlain(Writes::kPerFile, Placement::kReplaceWhole)}});
  zqbench::CountFiles(state, output.files);
}

const bool registered = [] {
  zqbench::RegisterPairedPerSize("HtmlPrint", Print);
  return true;
}();

}  // namespace
