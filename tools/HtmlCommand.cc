/*
 * Publishes selected particles as HTML pages. Run checks the two words from the command line, then
 * hands an HTML reporter and an option string to WriteParticleFiles, whose result becomes the exit
 * status.
 */
#include <CLI/CLI.hpp>
#include <string>

#include "Commands.hh"
#include "OutputDirectory.hh"
#include "ParticleFileCommand.hh"
#include "ParticleFilePlan.hh"
#include "ToolMessages.hh"
#include "ZqHtmlPPReporter.hh"

namespace ZqTool {

namespace {

// DIR is declared before SELECTION, so the first free word is the directory and the following ones
// select particles.
void AddOptions(CLI::App& command, ToolArguments& arguments) {
  command.add_option("DIR", arguments.directory, "directory to write the pages in")->required();
  command.add_option("--comment", arguments.comment, "one word for the index page")
      ->type_name("WORD");
  command.add_option("SELECTION", arguments.selection,
                     "particle names, types, 'all' or PDG encodings");
}

int Run(const ToolArguments& arguments) {
  // Both words are checked before anything is written, because they are joined by a blank below
  // and a blank inside either would blur where one ends.
  if (!CheckOptionWord("directory", arguments.directory)) return usageError;
  if (arguments.comment && !CheckOptionWord("comment", *arguments.comment)) return usageError;
  ZqHtmlPPReporter reporter;
  // With site/ and draft the option string is "site/ draft"; without a comment it is "site/ ", the
  // directory and an empty second word.
  return WriteParticleFiles(reporter, ParticleFilePlan::Reporter::html, arguments,
                            arguments.directory + " " + arguments.comment.value_or(""));
}

}  // namespace

// The selects flag makes the help page add the selection rules and the particle types.
const CommandDescriptor htmlCommand{
    .name = "html",
    .synopsis = "html DIR [--comment WORD] [SELECTION...]",
    .summary = "index.html and one page per selected particle, in DIR",
    .description =
        "Publishes the selected particles as static HTML in DIR, creating it with its\n"
        "parents: index.html with one row per particle and one page per particle\n"
        "(NAME.html; J/psi becomes jpsi.html), with its properties and decay table.\n"
        "Masses and widths are given in GeV, lifetimes in seconds. A particle with a\n"
        "negative PDG encoding (an anti-particle) gets neither a page nor a row of its\n"
        "own; standard error names such particles, and every other selected particle\n"
        "that got no page, with the reason, then how many files were written where.\n"
        "--comment WORD puts one word (no blank, tab or newline) on the index page.\n",
    .exitStatuses =
        "0  every page written\n"
        "1  nothing selected, or a page not written\n"
        "2  a usage error (DIR or WORD empty or holding a blank), or an input that cannot\n"
        "   be read\n",
    .example = "zqpartutils html site/ --comment draft all    the whole catalogue in site/\n",
    .selects = true,
    .addOptions = AddOptions,
    .run = Run,
};

}  // namespace ZqTool
