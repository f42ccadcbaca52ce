/*
 * Keeps the one list of command descriptors, finds a command in it by exact name, and adds a
 * shared --format option.
 */
#include "Commands.hh"

#include <CLI/CLI.hpp>

namespace ZqTool {

const std::vector<const CommandDescriptor*>& AllCommands() {
  // Holds addresses only, so it does not depend on the descriptors being initialised first.
  static const std::vector<const CommandDescriptor*> commands{
      &listCommand,      &textCommand,      &htmlCommand, &retrieveCommand, &decaysCommand,
      &catalogueCommand, &checkCommand,     &showCommand, &findCommand,     &pdgidCommand,
      &exportCommand,    &pdgUpdateCommand, &diffCommand, &isotopeCommand,  &helpCommand,
  };
  return commands;
}

void AddTextOrJsonFormat(CLI::App& command, std::string& format, const std::string& help) {
  command.add_option("--format", format, help)
      ->type_name("text|json")
      ->check(CLI::Validator(
          [](std::string& value) {
            // CLI11 takes an empty string as acceptance and any other as the error text.
            return value == "text" || value == "json" ? std::string()
                                                      : "'" + value + "' is neither text nor json";
          },
          "text|json"));
}

const CommandDescriptor* FindCommand(std::string_view name) {
  for (const CommandDescriptor* command : AllCommands()) {
    if (command->name == name) return command;
  }
  return nullptr;
}

}  // namespace ZqTool
