#ifndef ZQ_TOOL_CATALOGUE_SETUP_HH
#define ZQ_TOOL_CATALOGUE_SETUP_HH

#include <string>
#include <vector>

#include "ToolArguments.hh"

class ZqVParticlePropertyReporter;

namespace ZqTool {

// Fills the catalogue (built-in set or --catalogue), sets its verbose level
// and applies --pdg-update, then --decays, then every --retrieve and
// --retrieve-raw, before the command runs.
// The exit status: a usage error ends the run; after a retrieval that failed
// (a file refused or unreadable) the command still runs, and the run ends
// with that status unless the command's own is worse.
int PrepareCatalogue(const ToolArguments& arguments);

// Selects every word in turn (no word means "all"): a particle name, a type,
// "all", or a whole number that none of those is, which selects the particle
// with that PDG encoding. Names each word that selects nothing, with close
// names; false when no word selected anything.
bool Select(ZqVParticlePropertyReporter& reporter, std::vector<std::string> words);

}  // namespace ZqTool

#endif
