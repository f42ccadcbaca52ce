#ifndef ZQ_CATALOGUE_INSERTIONS_HH
#define ZQ_CATALOGUE_INSERTIONS_HH

#include <vector>

#include "ZqParticleDefinition.hh"
#include "ZqString.hh"

// The order in which this unit put particles into the catalogue, which the
// catalogue itself does not keep: Write() gives the particles in that order,
// so that a file written and loaded again has its particles in the order of
// the first, and FindParticle(int) finds the same particle of a shared
// encoding.
class ZqCatalogueInsertions {
 public:
  // Notes names that have just been inserted, in their order.
  static void Inserted(const std::vector<ZqString>& names);

  // Every particle of the catalogue, once each: those this unit inserted, in
  // the order it inserted them, then any other, in the catalogue's name
  // order. Walks the catalogue's shared walk.
  static std::vector<const ZqParticleDefinition*> Particles();
};

#endif
