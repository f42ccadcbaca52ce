/*
 * Prints the tool's page or one command's page, both built as strings by the help page functions.
 * An unknown command name goes to the error path, with close names as a hint, and ends as a usage
 * error.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "Commands.hh"
#include "HelpPages.hh"
#include "Suggestion.hh"
#include "ToolMessages.hh"

namespace ZqTool {

namespace {

// COMMAND is not required; left out, helpTopic stays empty and Run prints the tool's page.
void AddOptions(CLI::App& command, ToolArguments& arguments) {
  command.add_option("COMMAND", arguments.helpTopic, "the command to describe");
}

int Run(const ToolArguments& arguments) {
  if (arguments.helpTopic.empty()) {
    std::cout << ToolHelpPage();
    return done;
  }
  // A null result means that no command has this name.
  if (const CommandDescriptor* command = FindCommand(arguments.helpTopic)) {
    std::cout << CommandHelpPage(*command);
    return done;
  }
  // The candidates come from the command list itself, so a newly listed command is suggested
  // without a change here.
  std::vector<std::string> names;
  for (const CommandDescriptor* command : AllCommands()) names.emplace_back(command->name);
  Error("no command '" + arguments.helpTopic + "'" +
        DidYouMean(ClosestWords(arguments.helpTopic, names)));
  Note("Run 'zqpartutils help' for the list of commands.");
  return usageError;
}

}  // namespace

const CommandDescriptor helpCommand{
    .name = "help",
    .synopsis = "help [COMMAND]",
    .summary = "this list, or the page of one command",
    .description =
        "Prints the tool's page (synopsis, options, commands), or with COMMAND that\n"
        "command's page, on standard output. 'COMMAND --help' prints the same page.\n"
        "The particle types listed are those of the catalogue that --catalogue fills.\n",
    .exitStatuses =
        "0  the page printed\n"
        "1  standard output not written\n"
        "2  no such command\n",
    .example = "zqpartutils --catalogue mine.cat help list    list's page, with mine.cat's types\n",
    .addOptions = AddOptions,
    .run = Run,
};

}  // namespace ZqTool
