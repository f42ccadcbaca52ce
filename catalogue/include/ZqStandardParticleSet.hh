#ifndef ZQ_STANDARD_PARTICLE_SET_HH
#define ZQ_STANDARD_PARTICLE_SET_HH

#include <cstddef>

#include "ZqCatalogueExport.hh"

/// The particles that a program gets without a catalogue file of its own:
/// every entry of the Particle Data Group's 2026 particle table (quarks,
/// leptons, gauge bosons and the Higgs boson, mesons, baryons and diquarks,
/// anti-particles under the negative encoding of their particle) and the light
/// nuclei, with the decay channels of the Review's listings. The set is the
/// catalogue file data/ZqStandardParticles.cat, built into the library; its
/// marks (the values that the Review does not give, the decay tables whose
/// listed modes do not add up to one) go to ZqCatalogueMarks.
class ZQCATALOGUE_API ZqStandardParticleSet {
 public:
  /// Adds to ZqParticleTable every particle of the set whose name the
  /// catalogue does not hold yet, with its decay table and its marks; a
  /// particle that the catalogue already holds is kept as it is, with its own
  /// channels and marks.
  /// @return how many were added.
  static std::size_t Insert();
};

#endif
