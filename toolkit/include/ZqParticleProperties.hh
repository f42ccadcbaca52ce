#ifndef ZQ_PARTICLE_PROPERTIES_HH
#define ZQ_PARTICLE_PROPERTIES_HH

#include <array>

#include "ZqString.hh"

// Everything that defines a particle, in the toolkit's units. Meant to be
// written with designated initialisers:
//
//   table->Insert({.name = "pi+", .encoding = 211, .type = "meson",
//                  .mass = 139.57039, .charge = +1, .doubledIsospin = 2,
//                  .parity = -1, .antiEncoding = -211});
struct ZqParticleProperties {
  ZqString name;
  int encoding = 0;             // PDG encoding
  ZqString type;                // "lepton", "meson", ...
  double mass = 0.0;            // MeV
  double width = 0.0;           // MeV
  double charge = 0.0;          // units of the positron charge
  int doubledSpin = 0;          // 2J
  int doubledIsospin = -1;      // 2I; below 0 means undefined
  int parity = 0;               // +1 or -1; anything else is undefined
  int cParity = 0;              // +1 or -1; anything else is undefined
  double magneticMoment = 0.0;  // MeV per internal flux unit (1 T = 0.001); 0: not defined
  double lifetime = 0.0;        // ns
  bool stable = false;
  bool shortLived = false;
  std::array<int, 6> quarks{};      // flavours d, u, s, c, b, t
  std::array<int, 6> antiQuarks{};  // flavours d, u, s, c, b, t
  int antiEncoding = 0;             // PDG encoding of the anti-particle; 0: none
};

#endif
