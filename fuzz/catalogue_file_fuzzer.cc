// The catalogue file reader, fed arbitrary bytes as the file. A file that is
// refused leaves the catalogue exactly as it was and names a line of the
// file, or the file alone when it was cut short; a file that loads gives one
// particle per particle line and one channel per decay line, writes out
// again, and what it writes loads again to the same bytes, while what it
// writes cut short is refused.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ZqCatalogueFile.hh"
#include "ZqDecayTable.hh"
#include "ZqFuzzSupport.hh"
#include "ZqParticleDefinition.hh"
#include "ZqParticleTable.hh"

namespace {

ZqParticleTable* Catalogue() { return ZqParticleTable::GetParticleTable(); }

// A particle that is in the catalogue before every load: a refused file must
// leave it as it was, and a file that names it again must be refused.
const ZqParticleProperties& Resident() {
  static const ZqParticleProperties gamma{.name = "gamma", .encoding = 22, .type = "gamma",
                                          .doubledSpin = 2, .parity = -1, .cParity = -1,
                                          .stable = true, .antiEncoding = 22};
  return gamma;
}

// The lines as the reader sees them: without a leading byte-order mark and
// without one carriage return at the end of each.
std::vector<std::string_view> Lines(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::string_view FirstWord(std::string_view line) {
  const std::size_t begin = line.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return {};
  line.remove_prefix(begin);
  return line.substr(0, line.find_first_of(" \t"));
}

std::size_t CountLinesStartingWith(const std::vector<std::string_view>& lines,
                                   std::string_view keyword) {
  std::size_t count = 0;
  for (const std::string_view line : lines) count += FirstWord(line) == keyword ? 1 : 0;
  return count;
}

std::size_t CountChannels() {
  std::size_t count = 0;
  ZqParticleTable::Iterator* walk = Catalogue()->GetIterator();
  walk->Reset();
  while (walk->Next()) {
    if (const ZqDecayTable* table = walk->Value()->GetDecayTable()) {
      count += static_cast<std::size_t>(table->GetChannelCount());
    }
  }
  return count;
}

void CheckResidentUnchanged() {
  const ZqParticleDefinition* gamma = Catalogue()->FindParticle(Resident().name);
  ZQ_FUZZ_CHECK(gamma != nullptr && gamma->GetDecayTable() == nullptr);
  const ZqParticleProperties& now = gamma->GetProperties();
  ZQ_FUZZ_CHECK(now.encoding == Resident().encoding && now.type == Resident().type);
  ZQ_FUZZ_CHECK(now.mass == 0.0 && now.width == 0.0 && now.lifetime == 0.0 && now.stable);
}

// "input:LINE: what", LINE being one of the file's lines, or "input: cut
// short: why".
void CheckError(const std::string& error, std::size_t lineCount) {
  if (error.compare(0, 18, "input: cut short: ") == 0) {
    ZQ_FUZZ_CHECK(error.size() > 18);
    return;
  }
  zqfuzz::CheckLineError(error, lineCount);
}

std::string WriteCatalogue() {
  std::ostringstream out;
  const ZqCatalogueFile::WriteResult written = ZqCatalogueFile::Write(out);
  // Every word of a file that loaded is one that the file format can hold.
  ZQ_FUZZ_CHECK(written.written && written.error.empty());
  return out.str();
}

void CheckRoundTrip(std::size_t particleCount) {
  const std::string first = WriteCatalogue();
  Catalogue()->RemoveAll();
  std::istringstream again(first);
  const ZqCatalogueFile::LoadResult reloaded = ZqCatalogueFile::Load(again, "written");
  ZQ_FUZZ_CHECK(reloaded.loaded && reloaded.error.empty());
  ZQ_FUZZ_CHECK(reloaded.particleCount == particleCount);
  ZQ_FUZZ_CHECK(WriteCatalogue() == first);

  // What was written, cut short anywhere, is refused and loads nothing.
  const std::size_t cuts[] = {0, first.size() / 3, first.size() / 2, first.size() - 1};
  for (const std::size_t size : cuts) {
    Catalogue()->RemoveAll();
    std::istringstream cut(first.substr(0, size));
    const ZqCatalogueFile::LoadResult refused = ZqCatalogueFile::Load(cut, "cut");
    ZQ_FUZZ_CHECK(!refused.loaded && refused.error.compare(0, 16, "cut: cut short: ") == 0);
    ZQ_FUZZ_CHECK(Catalogue()->Size() == 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string_view> lines = Lines(text);
  Catalogue()->RemoveAll();
  Catalogue()->Insert(Resident());

  std::istringstream in(text);
  const ZqCatalogueFile::LoadResult result = ZqCatalogueFile::Load(in, "input");
  if (!result.loaded) {
    CheckError(result.error, lines.size());
    ZQ_FUZZ_CHECK(result.particleCount == 0);
    ZQ_FUZZ_CHECK(Catalogue()->Size() == 1);
    CheckResidentUnchanged();
    return 0;
  }

  ZQ_FUZZ_CHECK(result.error.empty());
  ZQ_FUZZ_CHECK(result.particleCount == CountLinesStartingWith(lines, "particle"));
  ZQ_FUZZ_CHECK(Catalogue()->Size() == 1 + result.particleCount);
  ZQ_FUZZ_CHECK(CountChannels() == CountLinesStartingWith(lines, "decay"));
  CheckResidentUnchanged();
  CheckRoundTrip(1 + result.particleCount);
  return 0;
}
