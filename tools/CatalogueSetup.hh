#ifndef ZQ_TOOL_CATALOGUE_SETUP_HH
#define ZQ_TOOL_CATALOGUE_SETUP_HH

#include <string>
#include <vector>

#include "ToolArguments.hh"

class ZqVParticlePropertyReporter;

namespace ZqTool {

// Fills the catalogue (built-in set or --catalogue), sets its verbose level
// and applies every --retrieve, before the command runs; the exit status.
int PrepareCatalogue(const ToolArguments& arguments);

// Selects every word in turn (no word means "all"), naming each word that
// selects nothing; false when no word selected anything.
bool Select(ZqVParticlePropertyReporter& reporter, std::vector<std::string> words);

}  // namespace ZqTool

#endif
