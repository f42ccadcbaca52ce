// The reader of the PDG's mass_width files, fed arbitrary bytes as the file.
// A file that is refused gives no entry and names one of its lines, or the
// file itself; a file that is read gives entries of one to four codes, none 0
// and none twice in the file, on lines in ascending order, and values and
// errors that are finite and not below 0.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "ZqFuzzSupport.hh"
#include "ZqMassWidthFile.hh"

namespace {

std::size_t CountLines(std::string_view text) {
  std::size_t lines = 0;
  for (const char c : text) lines += c == '\n' ? 1 : 0;
  return lines + (text.empty() || text.back() == '\n' ? 0 : 1);
}

// "input:LINE: what" or "input: what".
void CheckError(const std::string& error, std::size_t lineCount) {
  const std::string source = "input:";
  ZQ_FUZZ_CHECK(error.compare(0, source.size(), source) == 0);
  std::size_t position = source.size();
  if (error.compare(position, 1, " ") == 0) return;
  std::size_t line = 0;
  while (position < error.size() && error[position] >= '0' && error[position] <= '9') {
    line = line * 10 + static_cast<std::size_t>(error[position++] - '0');
    ZQ_FUZZ_CHECK(line <= lineCount);
  }
  ZQ_FUZZ_CHECK(line >= 1);
  ZQ_FUZZ_CHECK(error.compare(position, 2, ": ") == 0 && error.size() > position + 2);
}

void CheckValue(const std::optional<ZqMassWidthFile::MeasuredValue>& measured) {
  if (!measured) return;
  ZQ_FUZZ_CHECK(std::isfinite(measured->value) && measured->value >= 0);
  if (!measured->errors) return;
  ZQ_FUZZ_CHECK(std::isfinite(measured->errors->upper) && measured->errors->upper >= 0);
  ZQ_FUZZ_CHECK(std::isfinite(measured->errors->lower) && measured->errors->lower >= 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::istringstream in(text);
  const ZqMassWidthFile::ReadResult result = ZqMassWidthFile::Read(in, "input");
  if (!result.read) {
    CheckError(result.error, CountLines(text));
    ZQ_FUZZ_CHECK(result.entries.empty());
    return 0;
  }
  ZQ_FUZZ_CHECK(result.error.empty() && !result.entries.empty());
  std::set<int> codes;
  std::size_t previousLine = 0;
  for (const ZqMassWidthFile::Entry& entry : result.entries) {
    ZQ_FUZZ_CHECK(entry.line > previousLine && entry.line <= CountLines(text));
    previousLine = entry.line;
    ZQ_FUZZ_CHECK(!entry.codes.empty() && entry.codes.size() <= 4);
    for (const int code : entry.codes) {
      ZQ_FUZZ_CHECK(code != 0);
      ZQ_FUZZ_CHECK(codes.insert(code).second);
    }
    CheckValue(entry.mass);
    CheckValue(entry.width);
  }
  return 0;
}
