#include "ZqStandardParticleSet.hh"

#include <array>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "ZqDecayChannel.hh"
#include "ZqDecayTable.hh"
#include "ZqParticleDefinition.hh"
#include "ZqParticleProperties.hh"
#include "ZqParticleTable.hh"

namespace {

// hbar in MeV ns: the lifetime of a particle of width W MeV is hbar / W.
constexpr double hbar = 6.582119569e-13;
// One nuclear magneton in MeV per internal unit of magnetic flux density.
constexpr double nuclearMagneton = 3.1524512340455254e-11;
constexpr double secondsPerYear = 365.25 * 86400.0;
constexpr double ln2 = 0.69314718055994530942;

struct Member {
  ZqParticleProperties particle;
  // Null when the particle is its own anti-particle; empty when the set holds
  // no anti-particle for it.
  const char* antiName;
};

struct Channel {
  const char* parent;
  double branchingRatio;
  std::vector<ZqString> daughters;
};

// Values: masses and widths of the 2026 edition of the Review of Particle
// Physics; magnetic moments in nuclear magnetons from the recommended values
// of the fundamental physical constants. A width below 0 in the review means
// "unknown" and is left at 0 here.
std::vector<Member> Particles() {
  return {
      // Leptons.
      {{.name = "e-",
        .encoding = 11,
        .type = "lepton",
        .mass = 0.51099895069,
        .charge = -1,
        .doubledSpin = 1,
        .magneticMoment = -1838.281971877 * nuclearMagneton,
        .stable = true},
       "e+"},
      {{.name = "mu-",
        .encoding = 13,
        .type = "lepton",
        .mass = 105.6583755,
        .width = 2.9959836e-16,
        .charge = -1,
        .doubledSpin = 1,
        .magneticMoment = -8.89059703 * nuclearMagneton},
       "mu+"},
      {{.name = "tau-",
        .encoding = 15,
        .type = "lepton",
        .mass = 1776.93,
        .width = 2.267e-09,
        .charge = -1,
        .doubledSpin = 1},
       "tau+"},
      {{.name = "nu_e", .encoding = 12, .type = "lepton", .doubledSpin = 1, .stable = true},
       "anti_nu_e"},
      {{.name = "nu_mu", .encoding = 14, .type = "lepton", .doubledSpin = 1, .stable = true},
       "anti_nu_mu"},
      {{.name = "nu_tau", .encoding = 16, .type = "lepton", .doubledSpin = 1, .stable = true},
       "anti_nu_tau"},
      // Gauge bosons.
      {{.name = "gamma",
        .encoding = 22,
        .type = "boson",
        .doubledSpin = 2,
        .parity = -1,
        .cParity = -1,
        .stable = true},
       nullptr},
      {{.name = "gluon",
        .encoding = 21,
        .type = "boson",
        .doubledSpin = 2,
        .parity = -1,
        .shortLived = true},
       nullptr},
      {{.name = "W+",
        .encoding = 24,
        .type = "boson",
        .mass = 80362,
        .width = 2140,
        .charge = +1,
        .doubledSpin = 2,
        .shortLived = true},
       "W-"},
      {{.name = "Z0",
        .encoding = 23,
        .type = "boson",
        .mass = 91187.9,
        .width = 2495.5,
        .doubledSpin = 2,
        .shortLived = true},
       nullptr},
      // Light mesons.
      {{.name = "pi+",
        .encoding = 211,
        .type = "meson",
        .mass = 139.57039,
        .width = 2.5284e-14,
        .charge = +1,
        .doubledIsospin = 2,
        .parity = -1,
        .quarks = {0, 1},
        .antiQuarks = {1}},
       "pi-"},
      {{.name = "pi0",
        .encoding = 111,
        .type = "meson",
        .mass = 134.9768,
        .width = 7.81e-06,
        .doubledIsospin = 2,
        .parity = -1,
        .cParity = +1,
        .quarks = {0, 1},
        .antiQuarks = {0, 1}},
       nullptr},
      {{.name = "K+",
        .encoding = 321,
        .type = "meson",
        .mass = 493.677,
        .width = 5.317e-14,
        .charge = +1,
        .doubledIsospin = 1,
        .parity = -1,
        .quarks = {0, 1},
        .antiQuarks = {0, 0, 1}},
       "K-"},
      {{.name = "K0",
        .encoding = 311,
        .type = "meson",
        .mass = 497.611,
        .doubledIsospin = 1,
        .parity = -1,
        .quarks = {1},
        .antiQuarks = {0, 0, 1}},
       "anti_K0"},
      {{.name = "K0S",
        .encoding = 310,
        .type = "meson",
        .mass = 497.611,
        .width = 7.3508e-12,
        .doubledIsospin = 1,
        .parity = -1,
        .quarks = {1},
        .antiQuarks = {0, 0, 1}},
       nullptr},
      {{.name = "K0L",
        .encoding = 130,
        .type = "meson",
        .mass = 497.611,
        .width = 1.287e-14,
        .doubledIsospin = 1,
        .parity = -1,
        .quarks = {1},
        .antiQuarks = {0, 0, 1}},
       nullptr},
      {{.name = "eta",
        .encoding = 221,
        .type = "meson",
        .mass = 547.862,
        .width = 0.00131,
        .doubledIsospin = 0,
        .parity = -1,
        .cParity = +1,
        .quarks = {0, 1},
        .antiQuarks = {0, 1}},
       nullptr},
      {{.name = "eta'",
        .encoding = 331,
        .type = "meson",
        .mass = 957.78,
        .width = 0.188,
        .doubledIsospin = 0,
        .parity = -1,
        .cParity = +1,
        .shortLived = true,
        .quarks = {0, 0, 1},
        .antiQuarks = {0, 0, 1}},
       nullptr},
      {{.name = "rho+",
        .encoding = 213,
        .type = "meson",
        .mass = 775.11,
        .width = 149.1,
        .charge = +1,
        .doubledSpin = 2,
        .doubledIsospin = 2,
        .parity = -1,
        .shortLived = true,
        .quarks = {0, 1},
        .antiQuarks = {1}},
       "rho-"},
      {{.name = "rho0",
        .encoding = 113,
        .type = "meson",
        .mass = 775.26,
        .width = 147.4,
        .doubledSpin = 2,
        .doubledIsospin = 2,
        .parity = -1,
        .cParity = -1,
        .shortLived = true,
        .quarks = {0, 1},
        .antiQuarks = {0, 1}},
       nullptr},
      {{.name = "omega",
        .encoding = 223,
        .type = "meson",
        .mass = 782.66,
        .width = 8.68,
        .doubledSpin = 2,
        .doubledIsospin = 0,
        .parity = -1,
        .cParity = -1,
        .shortLived = true,
        .quarks = {0, 1},
        .antiQuarks = {0, 1}},
       nullptr},
      {{.name = "phi",
        .encoding = 333,
        .type = "meson",
        .mass = 1019.46,
        .width = 4.249,
        .doubledSpin = 2,
        .doubledIsospin = 0,
        .parity = -1,
        .cParity = -1,
        .shortLived = true,
        .quarks = {0, 0, 1},
        .antiQuarks = {0, 0, 1}},
       nullptr},
      // Heavy-flavour mesons.
      {{.name = "D+",
        .encoding = 411,
        .type = "meson",
        .mass = 1869.66,
        .width = 6.37e-10,
        .charge = +1,
        .doubledIsospin = 1,
        .parity = -1,
        .quarks = {0, 0, 0, 1},
        .antiQuarks = {1}},
       "D-"},
      {{.name = "D0",
        .encoding = 421,
        .type = "meson",
        .mass = 1864.84,
        .width = 1.604e-09,
        .doubledIsospin = 1,
        .parity = -1,
        .quarks = {0, 0, 0, 1},
        .antiQuarks = {0, 1}},
       "anti_D0"},
      {{.name = "Ds+",
        .encoding = 431,
        .type = "meson",
        .mass = 1968.35,
        .width = 1.313e-09,
        .charge = +1,
        .doubledIsospin = 0,
        .parity = -1,
        .quarks = {0, 0, 0, 1},
        .antiQuarks = {0, 0, 1}},
       "Ds-"},
      {{.name = "J/psi",
        .encoding = 443,
        .type = "meson",
        .mass = 3096.9,
        .width = 0.0926,
        .doubledSpin = 2,
        .doubledIsospin = 0,
        .parity = -1,
        .cParity = -1,
        .shortLived = true,
        .quarks = {0, 0, 0, 1},
        .antiQuarks = {0, 0, 0, 1}},
       nullptr},
      {{.name = "B+",
        .encoding = 521,
        .type = "meson",
        .mass = 5279.41,
        .width = 4.021e-10,
        .charge = +1,
        .doubledIsospin = 1,
        .parity = -1,
        .quarks = {0, 1},
        .antiQuarks = {0, 0, 0, 0, 1}},
       "B-"},
      {{.name = "B0",
        .encoding = 511,
        .type = "meson",
        .mass = 5279.72,
        .width = 4.355e-10,
        .doubledIsospin = 1,
        .parity = -1,
        .quarks = {1},
        .antiQuarks = {0, 0, 0, 0, 1}},
       "anti_B0"},
      {{.name = "Upsilon",
        .encoding = 553,
        .type = "meson",
        .mass = 9460.4,
        .width = 0.054,
        .doubledSpin = 2,
        .doubledIsospin = 0,
        .parity = -1,
        .cParity = -1,
        .shortLived = true,
        .quarks = {0, 0, 0, 0, 1},
        .antiQuarks = {0, 0, 0, 0, 1}},
       nullptr},
      // Baryons.
      {{.name = "proton",
        .encoding = 2212,
        .type = "baryon",
        .mass = 938.27208943,
        .charge = +1,
        .doubledSpin = 1,
        .doubledIsospin = 1,
        .parity = +1,
        .magneticMoment = 2.79284734463 * nuclearMagneton,
        .stable = true,
        .quarks = {1, 2}},
       "anti_proton"},
      {{.name = "neutron",
        .encoding = 2112,
        .type = "baryon",
        .mass = 939.5654219,
        .width = 7.494e-25,
        .doubledSpin = 1,
        .doubledIsospin = 1,
        .parity = +1,
        .magneticMoment = -1.91304276 * nuclearMagneton,
        .quarks = {2, 1}},
       "anti_neutron"},
      {{.name = "lambda",
        .encoding = 3122,
        .type = "baryon",
        .mass = 1115.683,
        .width = 2.515e-12,
        .doubledSpin = 1,
        .doubledIsospin = 0,
        .parity = +1,
        .quarks = {1, 1, 1}},
       "anti_lambda"},
      {{.name = "sigma+",
        .encoding = 3222,
        .type = "baryon",
        .mass = 1189.37,
        .width = 8.209e-12,
        .charge = +1,
        .doubledSpin = 1,
        .doubledIsospin = 2,
        .parity = +1,
        .quarks = {0, 2, 1}},
       "anti_sigma+"},
      {{.name = "sigma0",
        .encoding = 3212,
        .type = "baryon",
        .mass = 1192.642,
        .width = 0.0089,
        .doubledSpin = 1,
        .doubledIsospin = 2,
        .parity = +1,
        .quarks = {1, 1, 1}},
       "anti_sigma0"},
      {{.name = "sigma-",
        .encoding = 3112,
        .type = "baryon",
        .mass = 1197.449,
        .width = 4.45e-12,
        .charge = -1,
        .doubledSpin = 1,
        .doubledIsospin = 2,
        .parity = +1,
        .quarks = {2, 0, 1}},
       "anti_sigma-"},
      {{.name = "xi0",
        .encoding = 3322,
        .type = "baryon",
        .mass = 1314.86,
        .width = 2.27e-12,
        .doubledSpin = 1,
        .doubledIsospin = 1,
        .parity = +1,
        .quarks = {0, 1, 2}},
       "anti_xi0"},
      {{.name = "xi-",
        .encoding = 3312,
        .type = "baryon",
        .mass = 1321.71,
        .width = 4.02e-12,
        .charge = -1,
        .doubledSpin = 1,
        .doubledIsospin = 1,
        .parity = +1,
        .quarks = {1, 0, 2}},
       "anti_xi-"},
      {{.name = "omega-",
        .encoding = 3334,
        .type = "baryon",
        .mass = 1672.45,
        .width = 8.02e-12,
        .charge = -1,
        .doubledSpin = 3,
        .doubledIsospin = 0,
        .parity = +1,
        .quarks = {0, 0, 3}},
       "anti_omega-"},
      {{.name = "lambda_c+",
        .encoding = 4122,
        .type = "baryon",
        .mass = 2286.46,
        .width = 3.248e-09,
        .charge = +1,
        .doubledSpin = 1,
        .doubledIsospin = 0,
        .parity = +1,
        .quarks = {1, 1, 0, 1}},
       "anti_lambda_c+"},
      // Light nuclei (nuclear, not atomic, masses).
      {{.name = "deuteron",
        .encoding = 1000010020,
        .type = "nucleus",
        .mass = 1875.61294500,
        .charge = +1,
        .doubledSpin = 2,
        .doubledIsospin = 0,
        .parity = +1,
        .magneticMoment = 0.8574382335 * nuclearMagneton,
        .stable = true,
        .quarks = {3, 3}},
       ""},
      {{.name = "triton",
        .encoding = 1000010030,
        .type = "nucleus",
        .mass = 2808.92113668,
        .charge = +1,
        .doubledSpin = 1,
        .doubledIsospin = 1,
        .parity = +1,
        .magneticMoment = 2.9789624650 * nuclearMagneton,
        // 12.32 years half-life.
        .lifetime = 12.32 * secondsPerYear * 1e9 / ln2,
        .quarks = {5, 4}},
       ""},
      {{.name = "He3",
        .encoding = 1000020030,
        .type = "nucleus",
        .mass = 2808.39161112,
        .charge = +2,
        .doubledSpin = 1,
        .doubledIsospin = 1,
        .parity = +1,
        .magneticMoment = -2.127625307 * nuclearMagneton,
        .stable = true,
        .quarks = {4, 5}},
       ""},
      {{.name = "alpha",
        .encoding = 1000020040,
        .type = "nucleus",
        .mass = 3727.3794118,
        .charge = +2,
        .doubledSpin = 0,
        .doubledIsospin = 0,
        .parity = +1,
        .stable = true,
        .quarks = {6, 6}},
       ""},
  };
}

// Branching fractions of the main modes. Only the particles are listed: each
// anti-particle decays into the charge conjugates of its particle's channels.
std::vector<Channel> Channels() {
  return {
      {"mu-", 1.0, {"e-", "anti_nu_e", "nu_mu"}},
      {"tau-", 0.1739, {"mu-", "anti_nu_mu", "nu_tau"}},
      {"tau-", 0.1782, {"e-", "anti_nu_e", "nu_tau"}},
      {"tau-", 0.1082, {"pi-", "nu_tau"}},
      {"tau-", 0.2549, {"pi-", "pi0", "nu_tau"}},
      {"tau-", 0.0926, {"pi-", "pi0", "pi0", "nu_tau"}},
      {"tau-", 0.0899, {"pi-", "pi-", "pi+", "nu_tau"}},
      {"tau-", 0.00696, {"K-", "nu_tau"}},
      {"W+", 0.1071, {"e+", "nu_e"}},
      {"W+", 0.1063, {"mu+", "nu_mu"}},
      {"W+", 0.1138, {"tau+", "nu_tau"}},
      {"Z0", 0.033632, {"e+", "e-"}},
      {"Z0", 0.033662, {"mu+", "mu-"}},
      {"Z0", 0.033696, {"tau+", "tau-"}},
      {"Z0", 0.0667, {"nu_e", "anti_nu_e"}},
      {"Z0", 0.0667, {"nu_mu", "anti_nu_mu"}},
      {"Z0", 0.0667, {"nu_tau", "anti_nu_tau"}},
      {"pi+", 0.9998770, {"mu+", "nu_mu"}},
      {"pi+", 0.0001230, {"e+", "nu_e"}},
      {"pi0", 0.98823, {"gamma", "gamma"}},
      {"pi0", 0.01174, {"e+", "e-", "gamma"}},
      {"K+", 0.6356, {"mu+", "nu_mu"}},
      {"K+", 0.2067, {"pi+", "pi0"}},
      {"K+", 0.05583, {"pi+", "pi+", "pi-"}},
      {"K+", 0.0507, {"pi0", "e+", "nu_e"}},
      {"K+", 0.03352, {"pi0", "mu+", "nu_mu"}},
      {"K+", 0.01760, {"pi+", "pi0", "pi0"}},
      // The flavour states K0 and anti_K0 show up as K0S or K0L.
      {"K0", 0.5, {"K0S"}},
      {"K0", 0.5, {"K0L"}},
      {"K0S", 0.6920, {"pi+", "pi-"}},
      {"K0S", 0.3069, {"pi0", "pi0"}},
      {"K0L", 0.20275, {"pi+", "e-", "anti_nu_e"}},
      {"K0L", 0.20275, {"pi-", "e+", "nu_e"}},
      {"K0L", 0.1352, {"pi+", "mu-", "anti_nu_mu"}},
      {"K0L", 0.1352, {"pi-", "mu+", "nu_mu"}},
      {"K0L", 0.1952, {"pi0", "pi0", "pi0"}},
      {"K0L", 0.1254, {"pi+", "pi-", "pi0"}},
      {"eta", 0.3936, {"gamma", "gamma"}},
      {"eta", 0.3257, {"pi0", "pi0", "pi0"}},
      {"eta", 0.2292, {"pi+", "pi-", "pi0"}},
      {"eta", 0.0422, {"pi+", "pi-", "gamma"}},
      {"eta'", 0.425, {"pi+", "pi-", "eta"}},
      {"eta'", 0.289, {"rho0", "gamma"}},
      {"eta'", 0.224, {"pi0", "pi0", "eta"}},
      {"eta'", 0.0252, {"omega", "gamma"}},
      {"eta'", 0.0231, {"gamma", "gamma"}},
      {"rho+", 1.0, {"pi+", "pi0"}},
      {"rho0", 1.0, {"pi+", "pi-"}},
      {"omega", 0.892, {"pi+", "pi-", "pi0"}},
      {"omega", 0.0835, {"pi0", "gamma"}},
      {"omega", 0.0153, {"pi+", "pi-"}},
      {"phi", 0.491, {"K+", "K-"}},
      {"phi", 0.339, {"K0L", "K0S"}},
      {"phi", 0.1525, {"pi+", "pi-", "pi0"}},
      {"phi", 0.01303, {"eta", "gamma"}},
      {"D+", 0.0938, {"K-", "pi+", "pi+"}},
      {"D+", 0.0873, {"anti_K0", "e+", "nu_e"}},
      {"D+", 0.0876, {"anti_K0", "mu+", "nu_mu"}},
      {"D+", 0.01562, {"K0S", "pi+"}},
      {"D0", 0.03947, {"K-", "pi+"}},
      {"D0", 0.144, {"K-", "pi+", "pi0"}},
      {"D0", 0.0822, {"K-", "pi+", "pi+", "pi-"}},
      {"D0", 0.03549, {"K-", "e+", "nu_e"}},
      {"D0", 0.0341, {"K-", "mu+", "nu_mu"}},
      {"Ds+", 0.0537, {"K+", "K-", "pi+"}},
      {"Ds+", 0.0536, {"tau+", "nu_tau"}},
      {"Ds+", 0.0239, {"phi", "e+", "nu_e"}},
      {"Ds+", 0.00543, {"mu+", "nu_mu"}},
      {"J/psi", 0.05971, {"e+", "e-"}},
      {"J/psi", 0.05961, {"mu+", "mu-"}},
      {"B+", 0.0230, {"anti_D0", "e+", "nu_e"}},
      {"B+", 0.0230, {"anti_D0", "mu+", "nu_mu"}},
      {"B+", 0.00461, {"anti_D0", "pi+"}},
      {"B+", 0.00102, {"J/psi", "K+"}},
      {"B0", 0.0231, {"D-", "e+", "nu_e"}},
      {"B0", 0.0231, {"D-", "mu+", "nu_mu"}},
      {"B0", 0.00252, {"D-", "pi+"}},
      {"B0", 0.000891, {"J/psi", "K0"}},
      {"Upsilon", 0.0238, {"e+", "e-"}},
      {"Upsilon", 0.0248, {"mu+", "mu-"}},
      {"Upsilon", 0.0260, {"tau+", "tau-"}},
      {"neutron", 1.0, {"proton", "e-", "anti_nu_e"}},
      {"lambda", 0.641, {"proton", "pi-"}},
      {"lambda", 0.359, {"neutron", "pi0"}},
      {"sigma+", 0.5157, {"proton", "pi0"}},
      {"sigma+", 0.4831, {"neutron", "pi+"}},
      {"sigma0", 1.0, {"lambda", "gamma"}},
      {"sigma-", 0.99848, {"neutron", "pi-"}},
      {"xi0", 0.99524, {"lambda", "pi0"}},
      {"xi-", 0.99887, {"lambda", "pi-"}},
      {"omega-", 0.678, {"lambda", "K-"}},
      {"omega-", 0.236, {"xi0", "pi-"}},
      {"omega-", 0.0855, {"xi-", "pi0"}},
      {"lambda_c+", 0.0624, {"proton", "K-", "pi+"}},
      {"lambda_c+", 0.0318, {"proton", "anti_K0"}},
      {"lambda_c+", 0.0129, {"lambda", "pi+"}},
      {"lambda_c+", 0.0356, {"lambda", "e+", "nu_e"}},
      {"triton", 1.0, {"He3", "e-", "anti_nu_e"}},
  };
}

ZqParticleProperties AntiParticle(const ZqParticleProperties& particle, const char* antiName) {
  ZqParticleProperties anti = particle;
  anti.name = antiName;
  anti.encoding = -particle.encoding;
  anti.antiEncoding = particle.encoding;
  anti.charge = -particle.charge;
  anti.magneticMoment = -particle.magneticMoment;
  anti.quarks = particle.antiQuarks;
  anti.antiQuarks = particle.quarks;
  // A fermion and its anti-fermion have opposite intrinsic parity.
  if (particle.doubledSpin % 2 != 0) anti.parity = -particle.parity;
  return anti;
}

// Every member of the set, anti-particles included, ready to be inserted.
std::vector<ZqParticleProperties> AllParticles(std::map<ZqString, ZqString>& conjugates) {
  std::vector<ZqParticleProperties> all;
  for (Member& member : Particles()) {
    ZqParticleProperties& particle = member.particle;
    if (particle.width > 0 && particle.lifetime == 0) particle.lifetime = hbar / particle.width;
    if (member.antiName == nullptr || *member.antiName == '\0') {
      particle.antiEncoding = member.antiName == nullptr ? particle.encoding : 0;
      conjugates[particle.name] = particle.name;
      all.push_back(particle);
      continue;
    }
    particle.antiEncoding = -particle.encoding;
    conjugates[particle.name] = member.antiName;
    conjugates[member.antiName] = particle.name;
    ZqParticleProperties anti = AntiParticle(particle, member.antiName);
    all.push_back(std::move(particle));
    all.push_back(std::move(anti));
  }
  return all;
}

std::map<ZqString, std::unique_ptr<ZqDecayTable>> DecayTables(
    const std::map<ZqString, ZqString>& conjugates) {
  std::map<ZqString, std::unique_ptr<ZqDecayTable>> tables;
  auto add = [&tables](const ZqString& parent, double ratio, std::vector<ZqString> daughters) {
    std::unique_ptr<ZqDecayTable>& table = tables[parent];
    if (!table) table = std::make_unique<ZqDecayTable>();
    table->Insert(std::make_unique<ZqDecayChannel>("phase_space", ratio, std::move(daughters)));
  };
  for (const Channel& channel : Channels()) {
    add(channel.parent, channel.branchingRatio, channel.daughters);
    const ZqString& antiParent = conjugates.at(channel.parent);
    if (antiParent == channel.parent) continue;
    std::vector<ZqString> antiDaughters;
    for (const ZqString& daughter : channel.daughters)
      antiDaughters.push_back(conjugates.at(daughter));
    add(antiParent, channel.branchingRatio, std::move(antiDaughters));
  }
  return tables;
}

}  // namespace

std::size_t ZqStandardParticleSet::Insert() {
  ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  std::map<ZqString, ZqString> conjugates;
  std::vector<ZqParticleProperties> particles = AllParticles(conjugates);
  std::map<ZqString, std::unique_ptr<ZqDecayTable>> tables = DecayTables(conjugates);
  std::size_t added = 0;
  for (ZqParticleProperties& particle : particles) {
    const ZqString name = particle.name;
    ZqParticleDefinition* definition = catalogue->Insert(std::move(particle));
    if (definition == nullptr) continue;
    ++added;
    auto table = tables.find(name);
    if (table != tables.end()) definition->SetDecayTable(std::move(table->second));
  }
  return added;
}

std::vector<ZqString> ZqStandardParticleSet::PartialDecayTables() { return {}; }
