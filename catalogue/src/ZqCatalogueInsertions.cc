#include "ZqCatalogueInsertions.hh"

#include <string_view>
#include <unordered_set>

#include "ZqParticleTable.hh"

namespace {

// Names whose particle is gone stay until the next insertion or the next
// listing drops them, so the list never holds more than the catalogue has
// held at once between two of those.
std::vector<ZqString>& InsertedNames() {
  static std::vector<ZqString> names;
  return names;
}

// Drops the names whose particle the catalogue no longer holds.
void DropGoneNames() {
  const ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  std::erase_if(InsertedNames(),
                [catalogue](const ZqString& name) { return !catalogue->FindParticle(name); });
}

}  // namespace

void ZqCatalogueInsertions::Inserted(const std::vector<ZqString>& names) {
  // The particles have just entered the catalogue, which did not hold their
  // names before: a name already listed is that of a particle gone since.
  const std::unordered_set<std::string_view> added(names.begin(), names.end());
  DropGoneNames();
  std::vector<ZqString>& inserted = InsertedNames();
  std::erase_if(inserted, [&added](const ZqString& name) { return added.contains(name); });
  inserted.insert(inserted.end(), names.begin(), names.end());
}

std::vector<const ZqParticleDefinition*> ZqCatalogueInsertions::Particles() {
  DropGoneNames();
  ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  std::vector<const ZqParticleDefinition*> particles;
  particles.reserve(catalogue->Size());
  std::unordered_set<const ZqParticleDefinition*> listed;
  for (const ZqString& name : InsertedNames()) {
    const ZqParticleDefinition* particle = catalogue->FindParticle(name);
    if (listed.insert(particle).second) particles.push_back(particle);
  }
  // A host may also have inserted particles of its own.
  if (particles.size() != catalogue->Size()) {
    ZqParticleTable::Iterator* walk = catalogue->GetIterator();
    walk->Reset();
    while (walk->Next()) {
      if (listed.insert(walk->Value()).second) particles.push_back(walk->Value());
    }
  }
  return particles;
}
