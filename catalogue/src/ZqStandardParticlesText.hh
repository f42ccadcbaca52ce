#ifndef ZQ_STANDARD_PARTICLES_TEXT_HH
#define ZQ_STANDARD_PARTICLES_TEXT_HH

#include <string_view>

// The catalogue file data/ZqStandardParticles.cat, built into the library
// (the source that defines this is generated from the file at build time).
std::string_view ZqStandardParticlesText();

#endif
