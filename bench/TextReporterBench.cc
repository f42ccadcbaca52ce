// ZqTextPPReporter::Print of the whole catalogue against plain code writing
// the same bytes, all in the same iterations (PairedRuns.hh). The floor makes
// the library's own system calls: each file goes to a new file beside it,
// one write() per line (the flush at every line end), and is renamed over
// its target. Two more baselines show what the replace-whole rule and the
// per-line flush cost: the same lines written straight into the truncated
// file (in_place), and each file in one write() and renamed (one_write).

#include <filesystem>
#include <string>

#include "CapturedOutput.hh"
#include "PairedRuns.hh"
#include "PlainFiles.hh"
#include "ZqTextPPReporter.hh"

namespace {

using zqbench::Placement;
using zqbench::Writes;

void Print(benchmark::State& state) {
  const auto& output = zqbench::TextReporterOutput(static_cast<std::size_t>(state.range(0)));
  if (output.files.empty()) {
    state.SkipWithError("the text reporter wrote no file");
    return;
  }
  const std::string library = zqbench::FreshDirectory("text-library").string();
  const std::filesystem::path plain = zqbench::FreshDirectory("text-plain");
  ZqTextPPReporter reporter;
  reporter.FillList("all");
  const auto writePlain = [&](Writes writes, Placement placement) {
    return [&, writes, placement] {
      zqbench::WritePlainFiles(plain, output.files, writes, placement);
    };
  };
  zqbench::MeasurePaired(
      state, {{"library", [&] { reporter.Print(library); }},
              {"floor", writePlain(Writes::kPerLine, Placement::kReplaceWhole)},
              {"in_place", writePlain(Writes::kPerLine, Placement::kInPlace)},
              {"one_write", writePlain(Writes::kPerFile, Placement::kReplaceWhole)}});
  zqbench::CountFiles(state, output.files);
}

const bool registered = [] {
  zqbench::RegisterPairedPerSize("TextPrint", Print);
  return true;
}();

}  // namespace
