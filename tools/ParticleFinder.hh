#ifndef ZQ_TOOL_PARTICLE_FINDER_HH
#define ZQ_TOOL_PARTICLE_FINDER_HH

#include <string>
#include <vector>

class ZqParticleDefinition;

namespace ZqTool {

// Every particle of the catalogue, in the catalogue's walk order. Walks the
// catalogue's one iterator, so it must not be called during another walk.
std::vector<const ZqParticleDefinition*> CatalogueParticles();

// The particle that a word names: the particle of that name, else, when the
// word is a whole number, the first particle with that PDG encoding; null
// when there is none.
const ZqParticleDefinition* FindNamedParticle(const std::string& word);

// Up to five particle names close to a word that names nothing, closest
// first: the same name in another letter case, names that begin with or
// contain the word, then names a few typing mistakes away. With `withTypes`
// the particle types and "all" are candidates too, since they select.
std::vector<std::string> CloseNames(const std::string& word, bool withTypes);

// "; did you mean a, b, c?" for the close names, or nothing when there are
// none: the end of a message that names a word which selects nothing.
std::string CloseNamesHint(const std::string& word, bool withTypes);

// Lower case in the C locale's sense: names are bytes, not words of a language.
std::string LowerCase(std::string text);

}  // namespace ZqTool

#endif
