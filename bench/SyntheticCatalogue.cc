/*
 * Fills the global particle table with a made-up but repeatable catalogue of a requested size, and
 * writes a matching kind of nuclear moments file. The catalogue starts with a fixed list of
 * familiar particles, then goes through a table of resonance families again and again, one MeV
 * heavier each time, until the table is full. Particles marked as decaying get channels drawn from
 * a small pool by integer arithmetic on a running seed. Nothing depends on the clock or a random
 * device, so the same size gives the same requests in the same order. The moments file is computed
 * from the line index alone in the same spirit.
 */
#include "SyntheticCatalogue.hh"

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ZqDecayChannel.hh"
#include "ZqDecayTable.hh"
#include "ZqParticleTable.hh"

namespace zqbench {
namespace {

// hbar in MeV ns: the lifetime of a state of width W MeV is kHbar / W.
constexpr double kHbar = 6.582119569e-13;
// Moments are written below in nuclear magnetons and multiplied by this when stored: the proton's
// 2.792847351 becomes about 8.80e-11. The moments file keeps the plain magneton numbers.
constexpr double kNuclearMagneton = 3.1524512340455254e-11;

using Flavours = std::array<int, 6>;  // d, u, s, c, b, t

// Pairs a particle with the choice of giving it channels. The flag is set by hand and is separate
// from properties.stable: the muons have a finite lifetime and are not marked stable, yet get no
// channels.
struct Stable {
  ZqParticleProperties properties;
  bool decays;  // long-lived but not stable: gets channels too
};

// The particles that the decays of every resonance end in.
std::vector<Stable> LongLivedParticles() {
  // A lifetime of zero or less, written as -1 in the list, means stable: the width is then 0
  // instead of a negative quotient. For a muon, 2196.9811 ns gives a width of about 3.0e-16 MeV.
  auto lepton = [](const char* name, int encoding, double mass, double charge, double lifetime) {
    return ZqParticleProperties{.name = name,
                                .encoding = encoding,
                                .type = "lepton",
                                .mass = mass,
                                .width = lifetime > 0 ? kHbar / lifetime : 0.0,
                                .charge = charge,
                                .doubledSpin = 1,
                                .lifetime = lifetime,
                                .stable = lifetime <= 0,
                                .antiEncoding = -encoding};
  };
  // Unlike the other two helpers this one divides without a check, so the lifetime must be
  // positive. A cParity of 0 marks a meson with a distinct antiparticle: pi+ gets the antiEncoding
  // -211, while pi0, with +1, gets 0.
  auto meson = [](const char* name, int encoding, double mass, double charge, double lifetime,
                  int doubledIsospin, int cParity, Flavours quarks, Flavours antiQuarks) {
    return ZqParticleProperties{.name = name,
                                .encoding = encoding,
                                .type = "meson",
                                .mass = mass,
                                .width = kHbar / lifetime,
                                .charge = charge,
                                .doubledIsospin = doubledIsospin,
                                .parity = -1,
                                .cParity = cParity,
                                .lifetime = lifetime,
                                .quarks = quarks,
                                .antiQuarks = antiQuarks,
                                .antiEncoding = cParity == 0 ? -encoding : 0};
  };
  // The sign of the encoding decides the parity, but the charge, the moment and the quark content
  // of an antiparticle are not derived: the caller passes them already reversed.
  auto nucleon = [](const char* name, int encoding, double mass, double charge, double lifetime,
                    double moment, Flavours quarks, Flavours antiQuarks) {
    return ZqParticleProperties{.name = name,
                                .encoding = encoding,
                                .type = "baryon",
                                .mass = mass,
                                .width = lifetime > 0 ? kHbar / lifetime : 0.0,
                                .charge = charge,
                                .doubledSpin = 1,
                                .doubledIsospin = 1,
                                .parity = encoding > 0 ? +1 : -1,
                                .magneticMoment = moment * kNuclearMagneton,
                                .lifetime = lifetime,
                                .stable = lifetime <= 0,
                                .quarks = quarks,
                                .antiQuarks = antiQuarks,
                                .antiEncoding = -encoding};
  };
  // The list order is the order of insertion, so a small catalogue is cut off within this list and
  // may hold no resonance. The photon and the J/psi are spelled out because they need a doubled
  // spin of 2, which no helper sets.
  return {
      {{.name = "gamma",
        .encoding = 22,
        .type = "gamma",
        .doubledSpin = 2,
        .parity = -1,
        .cParity = -1,
        .stable = true},
       false},
      {lepton("e-", 11, 0.51099895, -1, -1), false},
      {lepton("e+", -11, 0.51099895, +1, -1), false},
      {lepton("mu-", 13, 105.6583755, -1, 2196.9811), false},
      {lepton("mu+", -13, 105.6583755, +1, 2196.9811), false},
      {lepton("nu_e", 12, 0, 0, -1), false},
      {lepton("anti_nu_e", -12, 0, 0, -1), false},
      {lepton("nu_mu", 14, 0, 0, -1), false},
      {lepton("anti_nu_mu", -14, 0, 0, -1), false},
      {meson("pi+", 211, 139.57039, +1, 26.033, 2, 0, {0, 1, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}),
       true},
      {meson("pi-", -211, 139.57039, -1, 26.033, 2, 0, {1, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0}),
       true},
      {meson("pi0", 111, 134.9768, 0, 8.43e-8, 2, +1, {1, 1, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0}),
       true},
      {meson("K+", 321, 493.677, +1, 12.38, 1, 0, {0, 1, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0}), true},
      {meson("K-", -321, 493.677, -1, 12.38, 1, 0, {0, 0, 1, 0, 0, 0}, {0, 1, 0, 0, 0, 0}), true},
      {meson("eta", 221, 547.862, 0, 5.0e-10, 0, +1, {1, 1, 1, 0, 0, 0}, {1, 1, 1, 0, 0, 0}), true},
      {nucleon("proton", 2212, 938.27208816, +1, -1, 2.792847351, {1, 2, 0, 0, 0, 0}, {}), false},
      {nucleon("anti_proton", -2212, 938.27208816, -1, -1, -2.792847351, {}, {1, 2, 0, 0, 0, 0}),
       false},
      {nucleon("neutron", 2112, 939.56542052, 0, 8.784e11, -1.91304273, {2, 1, 0, 0, 0, 0}, {}),
       true},
      {nucleon("anti_neutron", -2112, 939.56542052, 0, 8.784e11, 1.91304273, {},
               {2, 1, 0, 0, 0, 0}),
       true},
      {{.name = "J/psi",
        .encoding = 443,
        .type = "meson",
        .mass = 3096.9,
        .width = 0.0926,
        .doubledSpin = 2,
        .doubledIsospin = 0,
        .parity = -1,
        .cParity = -1,
        .lifetime = kHbar / 0.0926,
        .quarks = {0, 0, 0, 1, 0, 0},
        .antiQuarks = {0, 0, 0, 1, 0, 0}},
       true},
  };
}

// One family of resonances: every generation adds each charge state at a
// mass one MeV above the previous generation's.
struct Family {
  const char* name;
  const char* type;
  // Whole MeV, because the mass also goes into the name, as in "rho(770)".
  int baseMass;  // MeV
  int doubledSpin;
  int doubledIsospin;
  int parity;
  int cParity;
  // A family with a single entry is named without a charge mark.
  std::vector<int> charges;  // in units of the positron charge
  Flavours quarks;
  Flavours antiQuarks;
  bool hasAntiParticles;  // baryons: an "anti_" state for every charge state
};

// One pass over these families offers 37 states: 13 mesons, and 12 baryons with their 12
// antiparticles. The order fixes both the encodings and the decay seeds, so moving or inserting a
// family changes the states that follow it.
std::vector<Family> ResonanceFamilies() {
  return {
      {"rho",
       "meson",
       770,
       2,
       2,
       -1,
       -1,
       {+1, 0, -1},
       {0, 1, 0, 0, 0, 0},
       {1, 0, 0, 0, 0, 0},
       false},
      {"omega", "meson", 782, 2, 0, -1, -1, {0}, {1, 1, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0}, false},
      {"K*", "meson", 892, 2, 1, -1, 0, {+1, 0}, {0, 1, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0}, false},
      {"phi", "meson", 1020, 2, 0, -1, -1, {0}, {0, 0, 1, 0, 0, 0}, {0, 0, 1, 0, 0, 0}, false},
      {"a1",
       "meson",
       1260,
       2,
       2,
       +1,
       -1,
       {+1, 0, -1},
       {0, 1, 0, 0, 0, 0},
       {1, 0, 0, 0, 0, 0},
       false},
      {"f2", "meson", 1270, 4, 0, +1, +1, {0}, {1, 1, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0}, false},
      {"D*", "meson", 2007, 2, 1, -1, 0, {+1, 0}, {0, 0, 0, 1, 0, 0}, {1, 0, 0, 0, 0, 0}, false},
      {"Delta", "baryon", 1232, 3, 3, +1, 0, {+2, +1, 0, -1}, {1, 2, 0, 0, 0, 0}, {}, true},
      {"N", "baryon", 1440, 1, 1, +1, 0, {+1, 0}, {1, 2, 0, 0, 0, 0}, {}, true},
      {"Lambda", "baryon", 1405, 1, 0, -1, 0, {0}, {1, 1, 1, 0, 0, 0}, {}, true},
      {"Sigma", "baryon", 1385, 3, 2, +1, 0, {+1, 0, -1}, {1, 1, 1, 0, 0, 0}, {}, true},
      {"Xi", "baryon", 1530, 3, 1, +1, 0, {0, -1}, {1, 0, 2, 0, 0, 0}, {}, true},
  };
}

std::string ChargeSuffix(int charge, bool neutralOnly) {
  switch (charge) {
    case +2:
      return "++";
    case +1:
      return "+";
    case -1:
      return "-";
    case -2:
      return "--";
    case 0:
      // The "0" is needed only to tell a neutral state from its charged partners: "rho(770)0"
      // stands beside "rho(770)+", but "omega(782)" stands alone.
      return neutralOnly ? "" : "0";
    default:
      return std::to_string(charge);
  }
}

// The final states that channels are drawn from; each resonance decays into
// two or three of them.
const std::vector<std::string>& DaughterPool() {
  // Every name here also occurs in LongLivedParticles(), and must be spelled the same. Channels
  // pick by index and pool size, so adding, removing or reordering names changes the decays of the
  // whole catalogue.
  static const std::vector<std::string> pool{"pi+", "pi-",   "pi0",    "K+",      "K-",
                                             "eta", "gamma", "proton", "neutron", "e-",
                                             "e+",  "mu-",   "mu+"};
  return pool;
}

// Two to four channels of two or three daughters; the ratios fall off
// like the channels of a real resonance and add up to one.
void AddChannels(ZqParticleDefinition* parent, unsigned seed) {
  const auto& pool = DaughterPool();
  const int channelCount = 2 + static_cast<int>(seed % 3);
  double weightSum = 0;
  // The weights count down to 1. Three channels weigh 3, 2 and 1, which sum to 6 and give the
  // ratios 1/2, 1/3 and 1/6.
  for (int c = 0; c < channelCount; ++c) weightSum += channelCount - c;
  auto table = std::make_unique<ZqDecayTable>();
  // The multiplication spreads neighbouring seeds far apart. Unsigned arithmetic wraps on
  // overflow, here and in the step below, so the sequence is well defined.
  unsigned pick = seed * 2654435761u;
  for (int c = 0; c < channelCount; ++c) {
    // Alternates between two and three from one channel to the next: seed 1 gives three channels
    // with 3, 2 and 3 daughters.
    const int daughterCount = 2 + ((seed + static_cast<unsigned>(c)) % 2);
    std::vector<ZqString> daughters;
    for (int d = 0; d < daughterCount; ++d) {
      pick = pick * 1103515245u + 12345u;
      // Uses the higher bits, as the low bits of such a generator repeat after short periods. Each
      // pick is independent, so a daughter can occur twice and neither charge nor mass is
      // balanced.
      daughters.push_back(pool[(pick >> 16) % pool.size()]);
    }
    table->Insert(std::make_unique<ZqDecayChannel>(daughterCount == 3 ? "dalitz" : "phase_space",
                                                   (channelCount - c) / weightSum,
                                                   std::move(daughters)));
  }
  parent->SetDecayTable(std::move(table));
}

// Puts the size limit and the decay seed in one place, so that the fixed list and the generated
// states share them.
class CatalogueFiller {
 public:
  explicit CatalogueFiller(std::size_t particleCount)
      : catalogue(ZqParticleTable::GetParticleTable()), wanted(particleCount) {}

  // Asks the table for its size and keeps no count of its own, so an insertion that adds nothing
  // does not count towards the goal.
  bool Full() const { return catalogue->Size() >= wanted; }

  void Add(ZqParticleProperties properties, bool decays) {
    // Lets callers keep offering particles without a check of their own; the surplus is dropped
    // here, even halfway through a family or between a particle and its antiparticle.
    if (Full()) return;
    ZqParticleDefinition* definition = catalogue->Insert(std::move(properties));
    // The seed moves on only for a particle that was inserted and decays, so the first such
    // particle gets 1. Changing a flag in the fixed list therefore shifts the channels of
    // everything after it.
    if (definition && decays) AddChannels(definition, ++seed);
  }

 private:
  // Borrowed from GetParticleTable() and not released here.
  ZqParticleTable* catalogue;
  std::size_t wanted;
  unsigned seed = 0;
};

}  // namespace

void BuildSyntheticCatalogue(std::size_t particleCount) {
  // Must come before the filling: particles left from an earlier call would count towards the
  // requested size.
  ZqParticleTable::GetParticleTable()->RemoveAll();
  CatalogueFiller filler(particleCount);
  for (Stable& particle : LongLivedParticles())
    filler.Add(std::move(particle.properties), particle.decays);

  const std::vector<Family> families = ResonanceFamilies();
  // Starts far above the encodings of the fixed list. Each charge state takes the next step of 10,
  // and its antiparticle the same number negated.
  int nextEncoding = 9000000;
  // The size is tested only between generations; within one, Add() does the stopping. The loop
  // ends only if insertions make the table grow.
  for (int generation = 0; !filler.Full(); ++generation) {
    for (const Family& family : families) {
      const int mass = family.baseMass + generation;
      // Varies between 10 and 309 MeV: rho has 10 + 770 % 300 = 180 in generation 0 and 10 + 807 %
      // 300 = 217 in generation 1.
      const double width = 10.0 + (generation * 37 + family.baseMass) % 300;
      const bool neutralOnly = family.charges.size() == 1;
      for (int charge : family.charges) {
        const int encoding = nextEncoding;
        nextEncoding += 10;
        // The mass keeps names apart across generations: "rho(770)+" is followed by "rho(771)+".
        const std::string stem = std::string(family.name) + "(" + std::to_string(mass) + ")" +
                                 ChargeSuffix(charge, neutralOnly);
        ZqParticleProperties state{
            .name = stem,
            .encoding = encoding,
            .type = family.type,
            .mass = static_cast<double>(mass),
            .width = width,
            .charge = static_cast<double>(charge),
            .doubledSpin = family.doubledSpin,
            .doubledIsospin = family.doubledIsospin,
            .parity = family.parity,
            .cParity = family.cParity,
            .magneticMoment = family.hasAntiParticles ? (charge + 0.5) * kNuclearMagneton : 0.0,
            .lifetime = kHbar / width,
            .shortLived = true,
            .quarks = family.quarks,
            .antiQuarks = family.antiQuarks,
            .antiEncoding = family.hasAntiParticles ? -encoding : 0};
        // Passed as a copy, because the antiparticle below is built from `state`.
        filler.Add(state, true);
        if (family.hasAntiParticles) {
          ZqParticleProperties anti = state;
          // The mark shows the antiparticle's own charge: the partner of "Delta(1232)++" is
          // "anti_Delta(1232)--".
          anti.name = "anti_" + std::string(family.name) + "(" + std::to_string(mass) + ")" +
                      ChargeSuffix(-charge, neutralOnly);
          anti.encoding = -encoding;
          anti.antiEncoding = encoding;
          anti.charge = -state.charge;
          anti.parity = -state.parity;
          anti.magneticMoment = -state.magneticMoment;
          // Completes the reversal of charge, parity and moment above; mass, width, lifetime and
          // spins stay those of the particle.
          std::swap(anti.quarks, anti.antiQuarks);
          filler.Add(std::move(anti), true);
        }
      }
    }
  }
}

void WriteSyntheticMomentsFile(const std::filesystem::path& path, std::size_t lineCount) {
  static const char* const symbols[] = {"H",  "He", "Li", "Be", "B",  "C", "N", "O",  "F",
                                        "Ne", "Na", "Mg", "Al", "Si", "P", "S", "Cl", "Ar"};
  constexpr int elementCount = 110;
  // Rounded up so that Z never passes elementCount: 1000 lines give 10 per element and end at Z =
  // 100. For no lines at all this is 0, but the loop that divides by it does not run.
  const std::size_t linesPerElement = (lineCount + elementCount - 1) / elementCount;
  std::ofstream out(path, std::ios::trunc);
  out << "# Synthetic nuclear magnetic dipole moments for benchmarks.\n"
         "# Same layout as the measured table, ascending Z.\n"
         "# Columns: Z symbol A excitation-energy[MeV] half-life unit 2J moment[nuclear "
         "magnetons]\n";
  char line[96];
  for (std::size_t i = 0; i < lineCount; ++i) {
    const int z = 1 + static_cast<int>(i / linesPerElement);
    const int within = static_cast<int>(i % linesPerElement);
    const int a = 2 * z + within / 4;
    const int level = within % 4;
    const double energy = level == 0 ? 0.0 : 0.1 * level + 0.001 * (within % 97);
    // An odd mass number needs a half-integer spin, hence an odd doubled value from 1 to 9; an
    // even one gets 0, 2, 4 or 6.
    const int doubledSpin = (a % 2) ? 1 + 2 * (within % 5) : 2 * (within % 4);
    const double moment = ((within * 7919) % 9000) / 1000.0 - 4.5;
    // The same condition selects the half-life and its unit, and the two must stay in step:
    // "stable" goes with 0, "ms" with a value from 1.5 to 50.5.
    std::snprintf(line, sizeof line, "%d %s %d %.4g %.3g %s %d %.6g\n", z,
                  symbols[static_cast<std::size_t>(z) % std::size(symbols)], a, energy,
                  level == 0 && (within % 3) == 0 ? 0.0 : 1.5 + within % 50,
                  level == 0 && (within % 3) == 0 ? "stable" : "ms", doubledSpin, moment);
    out << line;
  }
}

}  // namespace zqbench
