#include "ToolArguments.hh"

#include <CLI/CLI.hpp>
#include <iostream>

#include "ToolMessages.hh"

namespace ZqTool {

namespace {

constexpr const char* synopsis =
    "Usage:\n"
    "  zqpartutils [--catalogue FILE] [--retrieve DIR]... [--verbose N] COMMAND [ARGUMENTS]\n"
    "  zqpartutils --help | --version\n"
    "\n"
    "Options:\n"
    "  --catalogue FILE  fill the catalogue from FILE instead of the built-in standard set\n"
    "  --retrieve DIR    before COMMAND runs, apply the text property files in DIR;\n"
    "                    may be given several times, applied in the order given\n"
    "  --verbose N       verbose level of the particle catalogue and of every decay\n"
    "                    channel (default 1)\n"
    "\n"
    "Commands:\n"
    "  list [SELECTION...]                       print the selected records\n"
    "  text DIR [SELECTION...]                   one text property file per particle, in DIR\n"
    "  html DIR [--comment WORD] [SELECTION...]  index.html and one page per particle, in DIR\n"
    "  retrieve DIR                              apply DIR's text property files, print changes\n"
    "  catalogue                                 write the whole catalogue as a catalogue file\n"
    "  isotope Z A E [--data FILE]               nuclear magnetic moment of an isotope level\n"
    "\n"
    "SELECTION words are particle names, particle types or 'all'; no word means 'all'.\n";

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, char** argv) {
  ToolArguments arguments;
  CLI::App app{"Publishes, inspects and adjusts particle properties", "zqpartutils"};
  app.require_subcommand(0, 1);
  bool version = false;
  app.add_flag("--version", version, "print the version and exit");
  app.add_option("--catalogue", arguments.cataloguePath, "catalogue file to use");
  app.add_option("--retrieve", arguments.retrieveDirectories, "text property files to apply")
      ->expected(1)
      ->take_all();
  app.add_option("--verbose", arguments.verbose, "verbose level");

  CLI::App* list = app.add_subcommand("list", "print the selected records");
  list->add_option("selection", arguments.selection);
  CLI::App* text = app.add_subcommand("text", "write text property files");
  text->add_option("DIR", arguments.directory)->required();
  text->add_option("selection", arguments.selection);
  CLI::App* html = app.add_subcommand("html", "write HTML pages");
  html->add_option("DIR", arguments.directory)->required();
  html->add_option("--comment", arguments.comment);
  html->add_option("selection", arguments.selection);
  CLI::App* retrieve = app.add_subcommand("retrieve", "apply text property files");
  retrieve->add_option("DIR", arguments.directory)->required();
  app.add_subcommand("catalogue", "write the catalogue file");
  CLI::App* isotope = app.add_subcommand("isotope", "nuclear magnetic moment of a level");
  isotope->add_option("Z", arguments.atomicNumber)->required();
  isotope->add_option("A", arguments.atomicMass)->required();
  isotope->add_option("E", arguments.energy)->required();
  isotope->add_option("--data", arguments.dataPath);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << synopsis << std::flush;
    return {std::nullopt, done};
  } catch (const CLI::ParseError& error) {
    Error(error.what());
    std::cerr << "Run 'zqpartutils --help' for the synopsis." << std::endl;
    return {std::nullopt, usageError};
  }
  if (version) {
    std::cout << "zqpartutils " << ZQ_VERSION << std::endl;
    return {std::nullopt, done};
  }
  if (app.get_subcommands().empty()) {
    Error("a COMMAND is required");
    std::cerr << "Run 'zqpartutils --help' for the synopsis." << std::endl;
    return {std::nullopt, usageError};
  }
  arguments.command = app.get_subcommands().front()->get_name();
  return {std::move(arguments), done};
}

}  // namespace ZqTool
