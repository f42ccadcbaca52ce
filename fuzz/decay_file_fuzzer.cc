// The EvtGen decay file reader, fed arbitrary bytes as the file. It changes
// nothing in the catalogue either way; a file that is refused gives no table
// and names one of its lines; a file that is read gives tables whose channels
// have a model and a ratio of 0 or more, daughters that are never empty
// words, and names once each daughter of a catalogue particle's table that
// maps to no particle.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "ZqDecayFile.hh"
#include "ZqFuzzSupport.hh"
#include "ZqParticleDefinition.hh"
#include "ZqParticleTable.hh"

namespace {

ZqParticleTable* Catalogue() { return ZqParticleTable::GetParticleTable(); }

// A few particles that EvtGen's names map to, inserted once.
void InsertParticles() {
  static const bool inserted = [] {
    const ZqParticleProperties particles[] = {
        {.name = "pi+", .encoding = 211, .type = "meson", .charge = 1, .antiEncoding = -211},
        {.name = "pi-", .encoding = -211, .type = "meson", .charge = -1, .antiEncoding = 211},
        {.name = "K+", .encoding = 321, .type = "meson", .charge = 1, .antiEncoding = -321},
        {.name = "B0", .encoding = 511, .type = "meson", .antiEncoding = -511},
        {.name = "anti_B0", .encoding = -511, .type = "meson", .antiEncoding = 511},
        {.name = "J/psi", .encoding = 443, .type = "meson", .antiEncoding = 443},
    };
    for (const ZqParticleProperties& particle : particles) Catalogue()->Insert(particle);
    return true;
  }();
  (void)inserted;
}

std::size_t Occurrences(std::string_view text, std::string_view word) {
  std::size_t count = 0;
  for (std::size_t at = text.find(word); at != std::string_view::npos;
       at = text.find(word, at + 1)) {
    ++count;
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  InsertParticles();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::size_t particles = Catalogue()->Size();

  std::istringstream in(text);
  const ZqDecayFile::ReadResult result = ZqDecayFile::Read(in, "input");
  ZQ_FUZZ_CHECK(Catalogue()->Size() == particles);
  if (!result.read) {
    zqfuzz::CheckLineError(result.error, zqfuzz::CountLines(text));
    ZQ_FUZZ_CHECK(result.tables.empty() && result.aliasDecays.empty());
    return 0;
  }

  ZQ_FUZZ_CHECK(result.error.empty());
  // Every table comes from a Decay, a CDecay or a CopyDecay, each of which
  // holds "Decay".
  ZQ_FUZZ_CHECK(result.tables.size() + result.aliasDecays.size() <= Occurrences(text, "Decay"));
  std::set<ZqString> daughters;
  for (const ZqDecayFile::Table& table : result.tables) {
    ZQ_FUZZ_CHECK(!table.name.empty() && table.line >= 1);
    for (const ZqDecayFile::Channel& channel : table.channels) {
      ZQ_FUZZ_CHECK(!channel.kinematicsName.empty());
      ZQ_FUZZ_CHECK(channel.branchingRatio >= 0 && std::isfinite(channel.branchingRatio));
      for (const ZqString& daughter : channel.daughterNames) {
        ZQ_FUZZ_CHECK(!daughter.empty());
        if (table.particle != nullptr) daughters.insert(daughter);
      }
    }
  }
  const std::set<ZqString> unresolved(result.unresolvedDaughters.begin(),
                                      result.unresolvedDaughters.end());
  ZQ_FUZZ_CHECK(unresolved.size() == result.unresolvedDaughters.size());
  for (const ZqString& name : unresolved) ZQ_FUZZ_CHECK(daughters.count(name) != 0);
  return 0;
}
