#ifndef ZQ_TOOL_CODE_CONSISTENCY_HH
#define ZQ_TOOL_CODE_CONSISTENCY_HH

#include <optional>
#include <string>
#include <vector>

#include "CatalogueConsistency.hh"
#include "ZqPDGCode.hh"

class ZqParticleDefinition;

namespace ZqTool {

// The kind of the numbering scheme that a catalogue type word stands for:
// "boson" a gauge boson or Higgs, a kind's own word (quark, lepton, meson,
// baryon, diquark, nucleus, hadron, pentaquark, ..., as ZqPDGCode::KindWord
// writes it, letter case ignored) that kind; none for any other word.
std::optional<ZqPDGCode::Kind> KindOfType(const std::string& type);

// Checks the particle against what its PDG code says by the numbering
// scheme and adds what it finds: an encoding that is not a valid code (an
// error) or 0 (a note); a charge other than the code's; a 2J other than
// the code's 2J+1 less 1; a type whose kind the code is not of (a type that
// stands for no kind is not checked); quark and anti-quark counts other than the
// code's (a particle that gives no quark content at all is not checked; the
// content of a mixed state is a note when it is one of those the code
// mixes); an anti-particle encoding other than minus the code for a code
// with a distinct anti-particle, or other than the code for one that is its
// own.
void CheckAgainstCode(const ZqParticleDefinition& particle, std::vector<Finding>& findings);

}  // namespace ZqTool

#endif
