#ifndef ZQ_TOOL_COMMANDS_HH
#define ZQ_TOOL_COMMANDS_HH

#include <string>
#include <string_view>
#include <vector>

#include "ToolArguments.hh"

namespace CLI {
class App;
}

namespace ZqTool {

// Everything the tool knows of one command, kept in the command's own file:
// how it is called, its help page, the options it adds to the command line
// and what it does. The parser and the help pages walk the list below, so a
// new command is one file and one line in AllCommands().
struct CommandDescriptor {
  std::string_view name;
  // The command's usage after the program name, e.g. "list [SELECTION...]".
  std::string_view synopsis;
  // One line for the list of commands.
  std::string_view summary;
  // The help page: what the command does and writes where, in which units.
  std::string_view description;
  // The exit statuses the command ends with, one line each.
  std::string_view exitStatuses;
  // One command line that shows it in use, with what it does.
  std::string_view example;
  // Whether the command takes SELECTION words: its page then tells the
  // selection rules and the particle types of the catalogue.
  bool selects = false;
  // Whether the command reads the magnetic moment data file: its page then
  // tells where that file is looked for.
  bool readsMomentsData = false;
  // Whether the library's console output goes to standard error while the
  // command runs, so that standard output carries only the command's own.
  bool libraryOutputToStandardError = false;
  // Whether the command fills the catalogue itself (diff loads the two
  // catalogues it compares): the catalogue is then not prepared for it, and
  // --catalogue, --pdg-update, --decays and --retrieve do not apply.
  bool fillsItsOwnCatalogue = false;
  // Adds the command's arguments and options, bound to `arguments`.
  void (*addOptions)(CLI::App& command, ToolArguments& arguments) = nullptr;
  // Runs on the catalogue that PrepareCatalogue filled; the exit status.
  int (*run)(const ToolArguments& arguments) = nullptr;
};

extern const CommandDescriptor listCommand;
extern const CommandDescriptor textCommand;
extern const CommandDescriptor htmlCommand;
extern const CommandDescriptor retrieveCommand;
extern const CommandDescriptor decaysCommand;
extern const CommandDescriptor catalogueCommand;
extern const CommandDescriptor checkCommand;
extern const CommandDescriptor showCommand;
extern const CommandDescriptor findCommand;
extern const CommandDescriptor pdgidCommand;
extern const CommandDescriptor exportCommand;
extern const CommandDescriptor pdgUpdateCommand;
extern const CommandDescriptor diffCommand;
extern const CommandDescriptor isotopeCommand;
extern const CommandDescriptor helpCommand;

// Every command, in the order of the help pages.
const std::vector<const CommandDescriptor*>& AllCommands();

// Adds --format text|json, text when it is not given, to a command that
// writes its output either as lines or as JSON; `help` says what json gives.
void AddTextOrJsonFormat(CLI::App& command, std::string& format,
                         const std::string& help = "text (the default) or json");

// The command of that name, or null.
const CommandDescriptor* FindCommand(std::string_view name);

}  // namespace ZqTool

#endif
