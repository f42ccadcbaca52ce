/*
 * Describes the list command to the tool as one constant record: its help text and the two
 * functions that make it work. AddOptions ties the selection words to the tool's arguments, and
 * Run later passes those words to Select together with a console reporter, which then prints.
 */
#include <CLI/CLI.hpp>

#include "CatalogueSetup.hh"
#include "Commands.hh"
#include "ToolMessages.hh"
#include "ZqSimplePPReporter.hh"

namespace ZqTool {

namespace {

// CLI11 keeps a reference to arguments.selection and fills it while parsing, so the arguments must
// outlive the command.
void AddOptions(CLI::App& command, ToolArguments& arguments) {
  command.add_option("SELECTION", arguments.selection,
                     "particle names, types, 'all' or PDG encodings");
}

int Run(const ToolArguments& arguments) {
  ZqSimplePPReporter reporter;
  // A selection that fails ends the command before the reporter has printed any record.
  if (!Select(reporter, arguments.selection)) return failed;
  reporter.Print("");
  return done;
}

}  // namespace

const CommandDescriptor listCommand{
    .name = "list",
    .synopsis = "list [SELECTION...]",
    .summary = "print the selected records on standard output",
    .description =
        "Selects particles, word by word, and prints every selected record on standard\n"
        "output as the library's console reporter writes it: name, PDG encoding and\n"
        "anti-particle encoding; mass and width in MeV, charge in units of the positron\n"
        "charge, lifetime in ns; doubled isospin 2I, doubled spin 2J, parity P and\n"
        "charge-conjugation parity C. A particle selected twice is printed twice.\n",
    .exitStatuses =
        "0  every record printed\n"
        "1  no word selected anything, or standard output could not be written\n"
        "2  a usage error, or a catalogue file or --retrieve directory that cannot be read\n",
    .example = "zqpartutils list pi+ lepton    the pi+, then every lepton\n",
    .selects = true,
    .addOptions = AddOptions,
    .run = Run,
};

}  // namespace ZqTool
