#ifndef ZQ_BENCH_CAPTURED_OUTPUT_HH
#define ZQ_BENCH_CAPTURED_OUTPUT_HH

#include <cstddef>
#include <filesystem>
#include <vector>

#include "BenchSupport.hh"

namespace zqbench {

// What a reporter writes for every particle of the synthetic catalogue of
// one size: written once into a directory of its own and read back, so that
// the baselines write exactly these bytes and the retriever reads them.
struct CapturedOutput {
  std::filesystem::path directory;
  std::vector<FileImage> files;
};

// The text property files of ZqTextPPReporter for FillList("all").
const CapturedOutput& TextReporterOutput(std::size_t particleCount);

// The index and particle pages of ZqHtmlPPReporter for FillList("all"),
// with kHtmlComment as the index comment.
const CapturedOutput& HtmlReporterOutput(std::size_t particleCount);
inline constexpr const char* kHtmlComment = "synthetic";

}  // namespace zqbench

#endif
