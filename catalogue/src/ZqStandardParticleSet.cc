#include "ZqStandardParticleSet.hh"

#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "ZqCatalogueFile.hh"
#include "ZqLineSource.hh"
#include "ZqParticleTable.hh"
#include "ZqStandardParticlesText.hh"

namespace {

constexpr std::string_view separators = " \t";

// Calls `visit` with every line of the text, without its line feed.
template <class Visit>
void ForEachLine(std::string_view text, Visit visit) {
  ZqLineSource lines(text);
  for (ZqLineSource::Line line; lines.Next(line) == ZqLineSource::Status::line;) visit(line.text);
}

// The next word of `line`, which loses it and what stands before it.
std::string_view NextWord(std::string_view& line) {
  const auto begin = line.find_first_not_of(separators);
  if (begin == std::string_view::npos) {
    line = {};
    return {};
  }
  line.remove_prefix(begin);
  const auto end = line.find_first_of(separators);
  const std::string_view word = line.substr(0, end);
  line.remove_prefix(word.size());
  return word;
}

// The particle that a `particle` or `decay` line is about; empty for every
// other line.
std::string_view Subject(std::string_view line) {
  const std::string_view keyword = NextWord(line);
  return keyword == "particle" || keyword == "decay" ? NextWord(line) : std::string_view();
}

}  // namespace

std::size_t ZqStandardParticleSet::Insert() {
  const ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  // A catalogue file loads all or nothing and refuses a name that the
  // catalogue holds already: those particles and their channels are left out
  // of what is loaded, so that the catalogue keeps its own.
  std::string kept;
  kept.reserve(ZqStandardParticlesText().size());
  ForEachLine(ZqStandardParticlesText(), [&](std::string_view line) {
    const std::string_view name = Subject(line);
    if (name.empty() || catalogue->FindParticle(ZqString(name)) != nullptr) return;
    kept.append(line).push_back('\n');
  });
  std::istringstream in(std::move(kept));
  const ZqCatalogueFile::LoadResult result =
      ZqCatalogueFile::Load(in, "the built-in standard particle set");
  return result.loaded ? result.particleCount : 0;
}
