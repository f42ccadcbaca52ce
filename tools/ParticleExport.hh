#ifndef ZQ_TOOL_PARTICLE_EXPORT_HH
#define ZQ_TOOL_PARTICLE_EXPORT_HH

#include <ostream>
#include <vector>

class ZqParticleDefinition;

namespace ZqTool {

// The particles as export --format json writes them: one array, one
// particle's object to a line, for every command that gives particles as
// JSON.
void WriteParticlesJson(std::ostream& out,
                        const std::vector<const ZqParticleDefinition*>& particles);

}  // namespace ZqTool

#endif
