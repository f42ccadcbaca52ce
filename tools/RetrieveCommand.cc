/*
 * Applies the edited property files of a directory to the catalogue and prints what became
 * different. The directory is checked first; EditRetrieval then does the reading, comparing and
 * applying, and keeps the results that this command words as a report. Standard output is flushed
 * before the remarks on particles and anti-particles that no longer agree. A refused file affects
 * the exit status but does not suppress the report.
 */
#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

#include "Commands.hh"
#include "EditRetrieval.hh"
#include "OutputDirectory.hh"
#include "ToolMessages.hh"

namespace ZqTool {

namespace {

void AddOptions(CLI::App& command, ToolArguments& arguments) {
  // Without the flag, a value still equal to its written text is left alone. This matters because
  // the text holds only eight significant digits, and reading it back would round the catalogue's
  // value.
  command.add_flag("--raw", arguments.raw, "apply every value read, as --retrieve-raw does");
  command.add_option("DIR", arguments.directory, "directory of text property files")->required();
}

int Run(const ToolArguments& arguments) {
  // A bad directory is a usage error, told apart from a refused file, and nothing is applied.
  if (!CheckExistingDirectory(arguments.directory, "retrieve")) return usageError;
  // The last two arguments ask for full detail, from verbosity 2 up, and for edits to be carried
  // over to anti-particles.
  EditRetrieval edits(arguments.directory, arguments.raw, arguments.verbose >= 2, arguments.anti);
  // Apply must run before the report below, which reads what it recorded. Its result is kept until
  // the end instead of returned at once, so the changes that did take effect are still shown.
  const bool applied = edits.Apply();
  for (const ValueChange& change : edits.Changes()) {
    // Old and new are both printed with enough digits to tell neighbouring values apart; fewer
    // could show the same text on both sides of the arrow.
    std::cout << Printable(change.particle) << ' ' << change.property << ' '
              << FormatReal(change.from) << " -> " << FormatReal(change.to) << '\n';
  }
  // A particle with an edited mass and an edited width counts as two values but one particle.
  std::cout << Counted(edits.Changes().size(), "value", "values") << " changed in "
            << Counted(edits.ChangedParticles(), "particle", "particles") << '\n';
  // In raw mode unedited values are applied too, so there is no count of kept ones to give.
  if (!arguments.raw) {
    const std::size_t kept = edits.KeptAtFullPrecision();
    std::cout << Counted(kept, "unedited value", "unedited values")
              << (kept == 1 ? " kept its" : " kept their") << " full precision\n";
  }
  std::cout << std::flush;
  // Comes after the flush, so that these remarks follow the complete report when both streams
  // share a terminal.
  edits.ReportPairsLeftApart();
  return applied ? done : failed;
}

}  // namespace

// The description is the command's help text and spells out the output format, so a change to the
// lines or statuses in Run has to be made there as well.
const CommandDescriptor retrieveCommand{
    .name = "retrieve",
    .synopsis = "retrieve [--raw] DIR",
    .summary = "apply DIR's text property files and print what changed",
    .description =
        "Applies the text property files in DIR as --retrieve DIR does: a value that a\n"
        "file holds exactly as 'text' writes it keeps the catalogue's full precision,\n"
        "and only edited values are applied, as they were typed. With --raw, as\n"
        "--retrieve-raw DIR does: every value read is applied, also those that only the\n"
        "files' eight significant digits changed.\n"
        "\n"
        "Prints on standard output every value that changed, one line each in catalogue\n"
        "order: NAME PROPERTY OLD -> NEW, PROPERTY being mass, width, charge, lifetime or\n"
        "br[I] (channel I, from 0), values in the catalogue's units (MeV, ns, positron\n"
        "charge) as %.17g writes them; then one line 'N values changed in M particles'\n"
        "and, without --raw, one line saying how many unedited values kept their full\n"
        "precision. The files hold GeV and seconds, as text writes them: a mass, width\n"
        "or lifetime that changes by a factor of 100 or more, or becomes negative, is\n"
        "applied and flagged on standard error.\n"
        "\n"
        "A file that the retriever refuses (another particle's name or encoding, other\n"
        "quantum numbers, a value that is not a number or that overflows in MeV or ns)\n"
        "or that cannot be read is named on standard error with the reason. The\n"
        "library's own messages stay on standard output. Without --raw, each channel\n"
        "line must stand for its channel as text wrote it (daughter count, kinematics\n"
        "name, daughters, in order), and the file must end with a line feed: a line\n"
        "moved, renamed, left out or added, or a file cut short, refuses the whole file,\n"
        "named with the line, what was expected and what was found. With --raw such a\n"
        "file is applied as the library reads it, and the line is still named.\n"
        "\n"
        "With --anti, an edit of a mass, width or lifetime is applied to the particle's\n"
        "anti-particle as well (unless the anti-particle's own file edits it), on a line\n"
        "of its own; without it, an edit that leaves the two apart is named after the\n"
        "report. A DIR that holds no property file of a catalogue particle is said so.\n",
    .exitStatuses =
        "0  the files were applied\n"
        "1  a file was refused or could not be read, or standard output not written\n"
        "2  DIR does not exist or is not a directory, or another usage error\n",
    .example = "zqpartutils --anti retrieve edits/    apply the edited files in edits/\n",
    .addOptions = AddOptions,
    .run = Run,
};

}  // namespace ZqTool
