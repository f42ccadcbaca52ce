#ifndef ZQ_TOOL_HELP_PAGES_HH
#define ZQ_TOOL_HELP_PAGES_HH

#include <string>

namespace ZqTool {

struct CommandDescriptor;

// The tool's own page: both synopsis lines, the global options, the list of
// commands, the selection rules with the catalogue's particle types, units,
// the environment, exit statuses and an example.
std::string ToolHelpPage();

// One command's page: its synopsis, what it does and writes where, its
// units (from its description), its selection rules and the particle types when it
// selects, the data file's environment variable when it reads it, the global
// options, its exit statuses and an example.
std::string CommandHelpPage(const CommandDescriptor& command);

// The particle types of the catalogue as it is filled now, in name order.
std::string ParticleTypesLine();

}  // namespace ZqTool

#endif
