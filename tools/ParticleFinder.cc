/*
 * Turns a word typed by the user into a catalogue particle, or into a short list of names that may
 * have been meant. A lookup tries the name before the number. When nothing matches, CloseNames
 * gathers candidates by walking the catalogue, ranks them against the lower-cased word, and
 * CloseNamesHint words the result for an error message. Nothing is cached, so each call sees the
 * catalogue as it stands.
 */
#include "ParticleFinder.hh"

#include <algorithm>
#include <set>
#include <tuple>

#include "Suggestion.hh"
#include "ToolMessages.hh"
#include "ZqNumberText.hh"
#include "ZqParticleDefinition.hh"
#include "ZqParticleTable.hh"

namespace ZqTool {

namespace {

constexpr std::size_t mostSuggestions = 5;

}  // namespace

std::string LowerCase(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::vector<const ZqParticleDefinition*> CatalogueParticles() {
  std::vector<const ZqParticleDefinition*> particles;
  // The table lends its own iterator, so it is rewound before use and not deleted here.
  ZqParticleTable::Iterator* walk = ZqParticleTable::GetParticleTable()->GetIterator();
  walk->Reset();
  while (walk->Next()) particles.push_back(walk->Value());
  return particles;
}

const ZqParticleDefinition* FindNamedParticle(const std::string& word) {
  const ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  // The name goes first, so a particle whose name reads as a number is still found by that name.
  if (const ZqParticleDefinition* particle = catalogue->FindParticle(word)) return particle;
  const std::optional<int> encoding = ZqNumberText::ReadInteger(word);
  return encoding ? catalogue->FindParticle(*encoding) : nullptr;
}

std::vector<std::string> CloseNames(const std::string& word, bool withTypes) {
  // A number that no particle has as its encoding is not a misspelt name.
  if (ZqNumberText::ReadInteger(word) || word.empty()) return {};
  std::vector<std::string> candidates;
  std::set<std::string> seen;
  // Many particles share one type, so the set drops repeats while the vector keeps first-seen
  // order, which the ranking uses to break ties.
  const auto add = [&](const std::string& candidate) {
    if (seen.insert(candidate).second) candidates.push_back(candidate);
  };
  const std::vector<const ZqParticleDefinition*> particles = CatalogueParticles();
  for (const ZqParticleDefinition* particle : particles) add(particle->GetParticleName());
  if (withTypes) {
    for (const ZqParticleDefinition* particle : particles) add(particle->GetParticleType());
    add("all");
  }

  const std::string wanted = LowerCase(word);
  // Short words tolerate one mistake, longer ones two or a third of their length.
  const std::size_t tolerated =
      wanted.size() <= 2 ? 1 : std::max<std::size_t>(2, wanted.size() / 3);
  // Closeness: how the name relates to the word, then edits, then length;
  // ties keep the catalogue's order.
  std::vector<std::tuple<int, std::size_t, std::size_t, std::size_t>> ranked;
  for (std::size_t index = 0; index < candidates.size(); ++index) {
    const std::string name = LowerCase(candidates[index]);
    // Relations 0 to 2 keep edits at 0, so length decides among them; only relation 3 pays for an
    // edit distance. An 8-letter word tolerates 2 edits, a 9-letter word 3.
    int relation = 3;
    std::size_t edits = 0;
    if (name == wanted) {
      relation = 0;
    } else if (name.compare(0, wanted.size(), wanted) == 0) {
      relation = 1;
    } else if (name.find(wanted) != std::string::npos) {
      relation = 2;
    } else {
      edits = EditDistance(wanted, name);
      if (edits > tolerated) continue;
    }
    // The index comes last in the tuple, so it settles ties and leads back to the candidate's
    // original spelling.
    ranked.emplace_back(relation, edits, name.size(), index);
  }
  std::sort(ranked.begin(), ranked.end());
  std::vector<std::string> close;
  for (const auto& entry : ranked) {
    if (close.size() == mostSuggestions) break;
    // A name that differs in letter case only is surely the one meant.
    if (std::get<0>(entry) != 0 && std::get<0>(ranked.front()) == 0) break;
    close.push_back(candidates[std::get<3>(entry)]);
  }
  return close;
}

std::string CloseNamesHint(const std::string& word, bool withTypes) {
  const std::vector<std::string> close = CloseNames(word, withTypes);
  if (close.empty()) return {};
  std::string text = "; did you mean ";
  for (std::size_t i = 0; i < close.size(); ++i) text += (i ? ", " : "") + Printable(close[i]);
  return text + "?";
}

}  // namespace ZqTool
