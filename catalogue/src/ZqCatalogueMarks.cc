/*
 * Keeps marks by particle name in one store shared by the whole program. The setters for a single
 * mark copy the name's entry through Of(), change that copy and store it through Set(), so other
 * marks survive.
 */
#include "ZqCatalogueMarks.hh"

#include "ZqParticleDefinition.hh"

ZqCatalogueMarks& ZqCatalogueMarks::GetMarks() {
  static ZqCatalogueMarks marks;
  return marks;
}

ZqCatalogueMarks::Marks ZqCatalogueMarks::Of(std::string_view name) const {
  const auto found = byName.find(name);
  return found == byName.end() ? Marks{} : found->second;
}

void ZqCatalogueMarks::Set(std::string_view name, const Marks& marks) {
  const auto found = byName.find(name);
  // Empty marks are never stored: clearing a name's last mark drops its entry, and Of() then gives
  // the same empty marks.
  if (marks.IsEmpty()) {
    if (found != byName.end()) byName.erase(found);
  } else if (found != byName.end()) {
    found->second = marks;
  } else {
    byName.emplace(ZqString(name), marks);
  }
}

void ZqCatalogueMarks::SetPartial(std::string_view name, bool partial) {
  Marks marks = Of(name);
  marks.partialDecays = partial;
  Set(name, marks);
}

void ZqCatalogueMarks::SetUnknown(std::string_view name, Value value, bool unknown) {
  Marks marks = Of(name);
  marks.unknown = unknown ? marks.unknown | value : marks.unknown & ~static_cast<unsigned>(value);
  Set(name, marks);
}

// A `value` other than mass or width leaves the marks as they were.
void ZqCatalogueMarks::SetErrors(std::string_view name, Value value,
                                 const std::optional<Errors>& errors) {
  Marks marks = Of(name);
  if (value == mass) marks.massError = errors;
  if (value == width) marks.widthError = errors;
  Set(name, marks);
}

unsigned ZqCatalogueMarks::UnknownValues(const ZqParticleDefinition& particle) const {
  const unsigned marked = Of(particle.GetParticleName()).unknown;
  if (marked == 0) return 0;
  unsigned unknown = 0;
  if ((marked & mass) != 0 && particle.GetMass() == 0) unknown |= mass;
  if ((marked & width) != 0 && particle.GetWidth() == 0) unknown |= width;
  if ((marked & lifetime) != 0 && particle.GetLifetime() == 0) unknown |= lifetime;
  return unknown;
}
