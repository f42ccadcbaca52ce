/*
 * Lets a reporter print the whole synthetic catalogue into a scratch directory and reads the files
 * back into memory. Each public function keeps one static result with its size, so asking for the
 * same size again costs no second print, while another size overwrites the object that earlier
 * references point to.
 */
#include "CapturedOutput.hh"

#include <string>

#include "ZqHtmlPPReporter.hh"
#include "ZqTextPPReporter.hh"

namespace zqbench {
namespace {

template <typename Reporter>
void Capture(CapturedOutput& output, std::size_t& capturedSize, std::size_t particleCount,
             const char* folder, const std::string& optionTail) {
  // Done even when the capture is reused, because callers go on to run their own reporter on this
  // catalogue.
  UseSyntheticCatalogue(particleCount);
  if (capturedSize == particleCount && !output.files.empty()) return;
  output.directory = FreshDirectory(folder);
  {
    Reporter reporter;
    reporter.FillList("all");
    reporter.Print(output.directory.string() + optionTail);
  }
  output.files = ReadDirectory(output.directory);
  capturedSize = particleCount;
}

}  // namespace

const CapturedOutput& TextReporterOutput(std::size_t particleCount) {
  static CapturedOutput output;
  static std::size_t capturedSize = 0;
  Capture<ZqTextPPReporter>(output, capturedSize, particleCount, "text-captured", "");
  return output;
}

const CapturedOutput& HtmlReporterOutput(std::size_t particleCount) {
  static CapturedOutput output;
  static std::size_t capturedSize = 0;
  Capture<ZqHtmlPPReporter>(output, capturedSize, particleCount, "html-captured",
                            std::string(" ") + kHtmlComment);
  return output;
}

}  // namespace zqbench
