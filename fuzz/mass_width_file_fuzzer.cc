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

// "input:LINE: what" or "input: what".
void CheckError(const std::string& error, std::size_t lineCount) {
  if (error.compare(0, 7, "input: ") == 0) return;
  zqfuzz::CheckLineError(error, lineCount);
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
  const std::size_t lineCount = zqfuzz::CountLines(text);
  if (!result.read) {
    CheckError(result.error, lineCount);
    ZQ_FUZZ_CHECK(result.entries.empty());
    return 0;
  }
  ZQ_FUZZ_CHECK(result.error.empty() && !result.entries.empty());
  std::set<int> codes;
  std::size_t previousLine = 0;
  for (const ZqMassWidthFile::Entry& entry : result.entries) {
    ZQ_FUZZ_CHECK(entry.line > previousLine && entry.line <= lineCount);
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
