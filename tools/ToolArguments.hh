#ifndef ZQ_TOOL_ARGUMENTS_HH
#define ZQ_TOOL_ARGUMENTS_HH

#include <optional>
#include <string>
#include <vector>

namespace ZqTool {

// Everything the command line says, once parsed; no command reads argv.
struct ToolArguments {
  std::string command;
  std::optional<std::string> cataloguePath;
  std::vector<std::string> retrieveDirectories;
  int verbose = 1;
  std::string directory;
  std::vector<std::string> selection;
  std::optional<std::string> comment;
  std::string atomicNumber, atomicMass, energy;
  std::optional<std::string> dataPath;
};

// Either the parsed arguments or the exit status to end with at once (after
// --help, --version or a usage error, whose message is already written).
struct ParsedCommandLine {
  std::optional<ToolArguments> arguments;
  int exitStatus = 0;
};

ParsedCommandLine ParseCommandLine(int argc, char** argv);

}  // namespace ZqTool

#endif
