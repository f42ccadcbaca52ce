// A host program in a few lines: fill the catalogue with some particles, select
// them all and list them on the console.

#include <memory>

#include "ZqDecayChannel.hh"
#include "ZqDecayTable.hh"
#include "ZqParticleTable.hh"
#include "ZqSimplePPReporter.hh"

// Builds a four-particle catalogue in memory and reports on it. Particles go into the shared table
// first, then the pi+ receives its decay table through the pointer that its insertion returned,
// and the reporter runs last, once the data is complete.
int main() {
  ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  // Masses and widths are in MeV, lifetimes in ns, so width times lifetime gives hbar: 2.5284e-14
  // * 26.033 = 6.582e-13 MeV ns. Designated initialisers must keep the order in which the fields
  // are declared.
  ZqParticleDefinition* piPlus = catalogue->Insert({.name = "pi+",
                                                    .encoding = 211,
                                                    .type = "meson",
                                                    .mass = 139.57039,
                                                    .width = 2.5284e-14,
                                                    .charge = +1,
                                                    .doubledIsospin = 2,
                                                    .parity = -1,
                                                    .lifetime = 26.033,
                                                    .quarks = {0, 1, 0, 0, 0, 0},
                                                    .antiQuarks = {1, 0, 0, 0, 0, 0},
                                                    .antiEncoding = -211});
  // The code is negative because the PDG scheme gives +13 to the negative muon.
  catalogue->Insert({.name = "mu+",
                     .encoding = -13,
                     .type = "lepton",
                     .mass = 105.6583755,
                     .width = 2.995984e-16,
                     .charge = +1,
                     .doubledSpin = 1,
                     .lifetime = 2196.9811,
                     .antiEncoding = 13});
  catalogue->Insert({.name = "nu_mu",
                     .encoding = 14,
                     .type = "lepton",
                     .doubledSpin = 1,
                     .stable = true,
                     .antiEncoding = -14});
  // Quark counts start with d, then u: {1, 2, ...} is uud.
  catalogue->Insert({.name = "proton",
                     .encoding = 2212,
                     .type = "baryon",
                     .mass = 938.27208816,
                     .charge = +1,
                     .doubledSpin = 1,
                     .doubledIsospin = 1,
                     .parity = +1,
                     .stable = true,
                     .quarks = {1, 2, 0, 0, 0, 0},
                     .antiEncoding = -2212});

  auto decays = std::make_unique<ZqDecayTable>();
  // Daughters are given by name; 0.999877 is a fraction of 1, not a percentage.
  decays->Insert(std::make_unique<ZqDecayChannel>("phase_space", 0.999877,
                                                  std::vector<ZqString>{"mu+", "nu_mu"}));
  // Ownership passes to the particle, leaving decays null, so channels must be inserted before
  // this.
  piPlus->SetDecayTable(std::move(decays));

  ZqSimplePPReporter reporter;
  reporter.FillList("all");
  reporter.Print("");
  return 0;
}
