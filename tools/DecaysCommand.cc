/*
 * Binds the decays command to DecayImport: the parser stores FILE through AddOptions, then Run
 * applies the file to the catalogue already prepared and prints the report. Run prints nothing on
 * standard output unless the import succeeded. AddOptions and Run stay in the unnamed namespace,
 * so the rest of the tool reaches them only through the pointers in the descriptor at the end.
 */
#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

#include "Commands.hh"
#include "DecayImport.hh"
#include "ToolMessages.hh"

namespace ZqTool {

namespace {

void AddOptions(CLI::App& command, ToolArguments& arguments) {
  // FILE is kept in arguments.directory, the field Run reads back. The normalise and verbose
  // values that Run also uses are not bound here.
  command.add_option("FILE", arguments.directory, "EvtGen decay file")->required();
}

int Run(const ToolArguments& arguments) {
  // Verbose serves twice: from 2 up the report lists every name, and the number itself goes to the
  // new channels.
  DecayImport import(arguments.directory, arguments.normalise, arguments.verbose >= 2,
                     arguments.verbose);
  // Apply has already written the reason, so only the status is left to give.
  if (!import.Apply()) return usageError;
  import.Report(std::cout);
  // Pushes the report out now, so that a failed write already shows in the state of std::cout when
  // Run returns.
  std::cout << std::flush;
  return done;
}

}  // namespace

// A const at namespace scope is local to its file unless declared extern before, so this needs the
// declaration in Commands.hh. Fields left out keep their defaults: fillsItsOwnCatalogue stays
// false, so the catalogue is filled before Run.
const CommandDescriptor decaysCommand{
    .name = "decays",
    .synopsis = "decays [--normalise] FILE",
    .summary = "apply an EvtGen decay file's decay tables and print what changed",
    .description =
        "Reads FILE, an EvtGen decay file, as --decays FILE does, and gives every\n"
        "particle of the catalogue that FILE decays FILE's decay table in place of its\n"
        "own. The file is read as EvtGen reads it: comments from '#' to the line's end;\n"
        "'Decay NAME' ... 'Enddecay' with one channel per ';' (branching ratio,\n"
        "daughters, model words and their parameters; the kinematics name is the model's\n"
        "words joined by '_', such as PHOTOS_ISGW2); 'Alias', 'ChargeConj', 'CDecay'\n"
        "(the charge conjugate of the anti-particle's decay) and 'CopyDecay'; a second\n"
        "decay of a particle replaces the first, with a note; 'Define', 'ModelAlias',\n"
        "'SetLineshapePW', 'JetSetPar', the Pythia parameters, 'yesPhotos' and\n"
        "'noPhotos' are passed over, and so is any keyword the reader does not know,\n"
        "with a note; 'End' ends the file. Names map to PDG codes through EvtGen's\n"
        "name table (built in) and codes to the catalogue's particles; an alias maps\n"
        "as its particle does. A daughter that maps to no particle of the catalogue\n"
        "keeps its name as the file writes it. An alias's own decay changes no\n"
        "particle's table.\n"
        "\n"
        "Ratios are kept as written; --normalise scales each table to sum 1. A table\n"
        "from a decay file is complete (not decays=partial): check notes, and does not\n"
        "count as errors, a sum other than 1, daughters that the catalogue does not\n"
        "hold and daughters heavier than the parent.\n"
        "\n"
        "Prints on standard output one line per particle, 'NAME: 6 channels, sum 0.3568\n"
        "-> 137 channels, sum 1.0000', in the file's order; then the number of tables\n"
        "taken, replaced and new, and of their channels; then the file's particles that\n"
        "the catalogue does not hold, the aliases it decays and the daughter names that\n"
        "map to no particle, the first few of each (--verbose 2 names them all).\n"
        "\n"
        "A malformed statement (a branching ratio that is not a number, a Decay without\n"
        "Enddecay, a channel without ';' or without a model, a CDecay whose\n"
        "anti-particle has no decay before it, a statement short of its words) is\n"
        "named on standard error as FILE:LINE: what is wrong, and nothing is applied.\n",
    .exitStatuses =
        "0  the file was applied\n"
        "1  standard output not written\n"
        "2  FILE cannot be read or holds a malformed statement, or another usage error\n",
    .example =
        "zqpartutils decays --normalise DECAY.DEC    the file's tables, each summing to 1\n",
    .addOptions = AddOptions,
    .run = Run,
};

}  // namespace ZqTool
