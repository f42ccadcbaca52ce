#ifndef ZQ_PARTICLE_PROPERTIES_HH
#define ZQ_PARTICLE_PROPERTIES_HH

#include <array>

#include "ZqString.hh"

/// Everything that defines a particle, in the toolkit's units. Meant to be
/// written with designated initialisers:
///
///     table->Insert({.name = "pi+", .encoding = 211, .type = "meson",
///                    .mass = 139.57039, .charge = +1, .doubledIsospin = 2,
///                    .parity = -1, .antiEncoding = -211});
struct ZqParticleProperties {
  ZqString name;                ///< the catalogue's key; any bytes
  int encoding = 0;             ///< PDG encoding
  ZqString type;                ///< "lepton", "meson", ...; what FillList matches
  double mass = 0.0;            ///< MeV
  double width = 0.0;           ///< MeV
  double charge = 0.0;          ///< units of the positron charge
  int doubledSpin = 0;          ///< 2J
  int doubledIsospin = -1;      ///< 2I; below 0 means undefined
  int parity = 0;               ///< +1 or -1; anything else is undefined
  int cParity = 0;              ///< +1 or -1; anything else is undefined
  /// MeV per internal unit of magnetic flux density (one tesla is 0.001 of
  /// it), so times 0.001 gives MeV/T; 0: not defined
  double magneticMoment = 0.0;
  double lifetime = 0.0;            ///< ns
  bool stable = false;              ///< never decays
  bool shortLived = false;          ///< decays before it can be tracked
  std::array<int, 6> quarks{};      ///< counts of the flavours d, u, s, c, b, t
  std::array<int, 6> antiQuarks{};  ///< counts of the anti-flavours d, u, s, c, b, t
  int antiEncoding = 0;             ///< PDG encoding of the anti-particle; 0: none
};

#endif
