#include "Commands.hh"

namespace ZqTool {

const std::vector<const CommandDescriptor*>& AllCommands() {
  static const std::vector<const CommandDescriptor*> commands{
      &listCommand,      &textCommand,      &htmlCommand, &retrieveCommand, &decaysCommand,
      &catalogueCommand, &checkCommand,     &showCommand, &findCommand,     &pdgidCommand,
      &exportCommand,    &pdgUpdateCommand, &diffCommand, &isotopeCommand,  &helpCommand,
  };
  return commands;
}

const CommandDescriptor* FindCommand(std::string_view name) {
  for (const CommandDescriptor* command : AllCommands()) {
    if (command->name == name) return command;
  }
  return nullptr;
}

}  // namespace ZqTool
