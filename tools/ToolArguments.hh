#ifndef ZQ_TOOL_ARGUMENTS_HH
#define ZQ_TOOL_ARGUMENTS_HH

#include <optional>
#include <string>
#include <vector>

namespace ZqTool {

// One --retrieve or --retrieve-raw directory.
struct Retrieval {
  std::string directory;
  bool raw = false;
};

// Everything the command line says, once parsed; no command reads argv.
// Each command's options fill the fields it names in its own addOptions.
struct ToolArguments {
  std::string command;
  std::optional<std::string> cataloguePath;
  // --pdg-update FILE: a mass_width file to apply before any retrieval.
  std::optional<std::string> pdgUpdatePath;
  // Every --retrieve and --retrieve-raw, in the order given.
  std::vector<Retrieval> retrievals;
  // --decays FILE, applied before the retrievals.
  std::optional<std::string> decayFile;
  // --normalise, with --decays or the command decays.
  bool normalise = false;
  // --anti, with --retrieve or retrieve: edits of a mass, width or lifetime
  // go to the anti-particle as well.
  bool anti = false;
  int verbose = 1;
  std::string directory;
  std::vector<std::string> selection;
  std::optional<std::string> comment;
  bool raw = false;
  // find PATTERN and its filters
  std::string pattern;
  std::optional<std::string> typeFilter, chargeFilter, spinFilter, quarkFilter, kindFilter,
      massFilter;
  // pdgid CODE...
  std::vector<std::string> codes;
  // export --format, and find's and pdgid's
  std::string format;
  std::string atomicNumber, atomicMass, energy;
  std::optional<std::string> dataPath;
  // The command whose help page `help` prints; empty for the tool's own page.
  std::string helpTopic;
  // pdg-update FILE
  std::string massWidthPath;
  // diff OLD NEW
  std::string oldCatalogue, newCatalogue;
  // catalogue -o FILE: the file to replace instead of writing on standard
  // output.
  std::optional<std::string> outputPath;
};

// The range of verbose levels that the catalogue and the decay channels tell
// apart: 0 silences their console messages, 2 adds the most.
constexpr int lowestVerboseLevel = 0;
constexpr int highestVerboseLevel = 2;

// Either the parsed arguments or the exit status to end with at once (after
// --version or a usage error, whose message is already written).
struct ParsedCommandLine {
  std::optional<ToolArguments> arguments;
  int exitStatus = 0;
};

// The words after the program's name. Options may stand before or after the
// command; help requests become the command "help".
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& words);
ParsedCommandLine ParseCommandLine(int argc, char** argv);

}  // namespace ZqTool

#endif
