// zqpartutils: publishes, inspects and adjusts particle properties from the
// command line. Everything written about particles is written by the library;
// the tool adds argument handling, clear errors and summaries. Each command
// lives in a file of its own; this file only parses and dispatches.

#include <map>
#include <optional>
#include <string>

#include "CatalogueSetup.hh"
#include "Commands.hh"
#include "LibraryOutputRedirect.hh"
#include "ToolArguments.hh"
#include "ToolMessages.hh"

namespace {

using Command = int (*)(const ZqTool::ToolArguments&);

const std::map<std::string, Command>& CommandsByName() {
  static const std::map<std::string, Command> commands{
      {"list", ZqTool::ListCommand},           {"text", ZqTool::TextCommand},
      {"html", ZqTool::HtmlCommand},           {"retrieve", ZqTool::RetrieveCommand},
      {"catalogue", ZqTool::CatalogueCommand}, {"isotope", ZqTool::IsotopeCommand},
  };
  return commands;
}

}  // namespace

int main(int argc, char** argv) {
  const ZqTool::ParsedCommandLine parsed = ZqTool::ParseCommandLine(argc, argv);
  if (!parsed.arguments) return parsed.exitStatus;
  const ZqTool::ToolArguments& arguments = *parsed.arguments;

  std::optional<ZqTool::LibraryOutputToStandardError> libraryOutputToStandardError;
  if (arguments.command == "catalogue") libraryOutputToStandardError.emplace();
  if (const int status = ZqTool::PrepareCatalogue(arguments); status != ZqTool::done) return status;
  return CommandsByName().at(arguments.command)(arguments);
}
