#ifndef ZQ_BENCH_SYNTHETIC_CATALOGUE_HH
#define ZQ_BENCH_SYNTHETIC_CATALOGUE_HH

#include <cstddef>
#include <filesystem>

namespace zqbench {

// Empties the catalogue and fills it with `particleCount` particles: the
// long-lived particles that real decays end in (leptons, photon, light
// mesons, nucleons, each with its anti-particle), then resonance families
// such as "rho(771)+" or "anti_Delta(1233)++" with their charge states and
// anti-particles, in the order a physics list would add them. Every particle
// with a width has two to four decay channels of two or three daughters
// that the catalogue holds. The same count always gives the same catalogue.
void BuildSyntheticCatalogue(std::size_t particleCount);

// A particle that every synthetic catalogue holds, and a particle type that
// selects about a third of a large one.
inline constexpr const char* kSyntheticParticleName = "pi+";
inline constexpr const char* kSyntheticParticleType = "baryon";

// Writes a magnetic moment data file of `lineCount` data lines after a
// three-line comment header, in ascending atomic number like the real one:
// several isotopes per element, some with excited levels.
void WriteSyntheticMomentsFile(const std::filesystem::path& path, std::size_t lineCount);

}  // namespace zqbench

#endif
