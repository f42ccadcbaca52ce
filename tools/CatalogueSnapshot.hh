#ifndef ZQ_TOOL_CATALOGUE_SNAPSHOT_HH
#define ZQ_TOOL_CATALOGUE_SNAPSHOT_HH

#include <string>
#include <vector>

#include "ZqCatalogueMarks.hh"
#include "ZqParticleProperties.hh"

namespace ZqTool {

// One decay channel as a catalogue file has it.
struct ChannelSnapshot {
  std::string kinematics;
  std::vector<std::string> daughters;
  double ratio = 0.0;
};

// One particle of the catalogue with everything a catalogue file says of it:
// its properties, its marks (unknown values as they stand, see
// ZqCatalogueMarks::UnknownValues) and its decay channels in their order.
struct ParticleSnapshot {
  ZqParticleProperties properties;
  ZqCatalogueMarks::Marks marks;
  std::vector<ChannelSnapshot> channels;
};

// The whole catalogue as it stands, in the order its particles entered it:
// what stays to be compared once the catalogue has been emptied or changed.
std::vector<ParticleSnapshot> TakeSnapshot();

}  // namespace ZqTool

#endif
