// ZqTextPPReporter::Print of the whole catalogue against plain code writing
// the same bytes: one write() per line (what the flush at every line end
// costs at least) and one write() per file (the floor).

#include <string>

#include "CapturedOutput.hh"
#include "PlainFiles.hh"
#include "ZqTextPPReporter.hh"

namespace {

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

void WritePerLine(benchmark::State& state) {
  const auto* output = Output(state);
  if (!output) return;
  const auto directory = zqbench::FreshDirectory("text-per-line");
  for (auto _ : state) zqbench::WriteEveryLine(directory, output->files);
  zqbench::CountFiles(state, output->files);
}

void WritePerFile(benchmark::State& state) {
  const auto* output = Output(state);
  if (!output) return;
  const auto directory = zqbench::FreshDirectory("text-per-file");
  for (auto _ : state) zqbench::WriteEveryFile(directory, output->files);
  zqbench::CountFiles(state, output->files);
}

const bool registered = [] {
  zqbench::RegisterPerSize(
      "TextPrint",
      {{"library", Library}, {"write_per_line", WritePerLine}, {"write_per_file", WritePerFile}});
  return true;
}();

}  // namespace
