/*
 * Defines the command that writes one text property file per selected particle. The parser calls
 * AddOptions through the descriptor to bind the words to the shared arguments; Run then reads
 * them, checks the directory and hands a reporter to the common particle file writer, whose result
 * is the exit status.
 */
#include <CLI/CLI.hpp>
#include <string>

#include "Commands.hh"
#include "OutputDirectory.hh"
#include "ParticleFileCommand.hh"
#include "ParticleFilePlan.hh"
#include "ToolMessages.hh"
#include "ZqTextPPReporter.hh"

namespace ZqTool {

namespace {

void AddOptions(CLI::App& command, ToolArguments& arguments) {
  // Being required, its absence makes the parser report that DIR is missing, with the synopsis
  // below as the usage.
  command.add_option("DIR", arguments.directory, "directory to write the files in")->required();
  command.add_option("SELECTION", arguments.selection,
                     "particle names, types, 'all' or PDG encodings");
}

int Run(const ToolArguments& arguments) {
  // Checked before the reporter exists, so a refused directory word ends here with nothing
  // written.
  if (!CheckOptionWord("directory", arguments.directory)) return usageError;
  ZqTextPPReporter reporter;
  return WriteParticleFiles(reporter, ParticleFilePlan::Reporter::text, arguments,
                            arguments.directory);
}

}  // namespace

// The name selects the command on the command line, and the synopsis is quoted when an argument is
// missing or one too many.
const CommandDescriptor textCommand{
    .name = "text",
    .synopsis = "text DIR [SELECTION...]",
    .summary = "one editable text property file per selected particle, in DIR",
    .description =
        "Writes one text property file per selected particle into DIR, named after the\n"
        "particle (NAME.txt; J/psi becomes jpsi.txt), creating DIR with its parents.\n"
        "Each file holds the name and PDG encoding; 2I, 2J, P and C; mass and width in\n"
        "GeV and the charge in units of the positron charge; the lifetime in seconds;\n"
        "then one line per decay channel: branching ratio, number of daughters,\n"
        "kinematics and the daughters. Edit the values and apply them with --retrieve\n"
        "or retrieve. Standard error says how many files were written and where, and\n"
        "names every selected particle that got no file, with the reason.\n",
    .exitStatuses =
        "0  every file written\n"
        "1  nothing selected, or a file not written\n"
        "2  a usage error (DIR empty or holding a blank), or an input that cannot be read\n",
    .example = "zqpartutils text edits/ meson    one file per meson in edits/\n",
    .selects = true,
    .addOptions = AddOptions,
    .run = Run,
};

}  // namespace ZqTool
