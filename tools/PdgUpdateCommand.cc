/*
 * Applies a PDG mass and width file to the catalogue in memory and reports the effect. The file is
 * read whole first, and a failed read ends the command before the catalogue is touched. The
 * changes are then found by comparing a snapshot taken before the update with one taken after it,
 * not by asking the update what it did. The update itself is asked only for the codes and
 * particles that found no partner.
 */
#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

#include "CatalogueComparison.hh"
#include "CatalogueSnapshot.hh"
#include "Commands.hh"
#include "MassWidthUpdate.hh"
#include "ToolMessages.hh"
#include "WrittenFileAudit.hh"

namespace ZqTool {

namespace {

void AddOptions(CLI::App& command, ToolArguments& arguments) {
  command.add_option("FILE", arguments.massWidthPath, "the PDG's mass_width file")->required();
}

int Run(const ToolArguments& arguments) {
  const ZqMassWidthFile::ReadResult file = ReadMassWidthFile(arguments.massWidthPath);
  // A refused file is a usage error, and returning here is what makes the message's "nothing
  // applied" true: no update has been built yet.
  if (!file.read) {
    Error(file.error + "; nothing applied");
    return usageError;
  }
  // This must come before Apply, which changes the catalogue in place; a later snapshot would
  // already hold the new values and the comparison would find no difference.
  const std::vector<ParticleSnapshot> before = TakeSnapshot();
  MassWidthUpdate update(file.entries);
  update.Apply();
  const std::vector<ParticleSnapshot> after = TakeSnapshot();
  // Comparing the two states also catches values that follow from others, such as a lifetime
  // recomputed from a new width, and leaves out values that the file merely repeats.
  const CatalogueComparison comparison(before, after);

  for (const CatalogueComparison::Difference& difference : comparison.Differences()) {
    std::cout << CatalogueComparison::Line(difference) << '\n';
  }
  // Values and particles are counted apart because one particle can differ in several values: a
  // new mass and a new width on one particle give "2 values changed in 1 particle".
  const std::size_t values = comparison.Differences().size();
  const std::size_t particles = comparison.DifferingParticles();
  std::cout << values << (values == 1 ? " value" : " values") << " changed in " << particles
            << (particles == 1 ? " particle" : " particles") << '\n';

  // Verbosity 2 lifts the shortening of both name lists below; the counts in front of them are
  // full at any level.
  const bool all = arguments.verbose >= 2;
  std::vector<std::string> lacked;
  // The code goes before the name because the name is the file's own spelling, which need not be
  // one that the catalogue uses. It passes through Printable since it comes from outside the
  // program.
  for (const MassWidthUpdate::LackedCode& code : update.LackedCodes()) {
    lacked.push_back(std::to_string(code.code) + " " + Printable(code.name));
  }
  // The line is printed even for a count of 0, without the colon and list, so a script can rely on
  // the report having the same closing lines.
  std::cout << lacked.size()
            << (lacked.size() == 1 ? " code of the file names" : " codes of the file name")
            << " no particle of the catalogue"
            << (lacked.empty() ? "" : ": " + NameList(lacked, all)) << '\n';
  std::vector<std::string> unnamed;
  for (const std::string& name : update.UnnamedParticles()) unnamed.push_back(Printable(name));
  std::cout << unnamed.size()
            << (unnamed.size() == 1 ? " particle of the catalogue with a PDG code is"
                                    : " particles of the catalogue with a PDG code are")
            << " not in the file" << (unnamed.empty() ? "" : ": " + NameList(unnamed, all)) << '\n'
            << std::flush;
  // Unmatched codes or particles do not lower the status: they are information about the two
  // lists, not a failure to apply the file.
  return done;
}

}  // namespace

const CommandDescriptor pdgUpdateCommand{
    .name = "pdg-update",
    .synopsis = "pdg-update FILE",
    .summary = "apply a PDG mass_width file and print what changed",
    .description =
        "Applies FILE, a table of masses and widths for Monte Carlo programs as the\n"
        "Particle Data Group publishes it each year (mass_width_YYYY.txt), as\n"
        "--pdg-update FILE does. The file is read in the fixed columns its header\n"
        "documents: up to four PDG codes, the mass and the width in GeV each with its\n"
        "positive and negative error, and the name; lines beginning with '*' are\n"
        "comments. Every particle whose code, or whose anti-particle's code, the file\n"
        "gives (its own code first) gets the file's mass and width in MeV with their\n"
        "errors (mass_error, width_error); when it is not stable and its width is above\n"
        "0, its lifetime becomes hbar / width. A blank mass or width leaves that value\n"
        "and its errors as they are and marks it unknown (a stable particle's width, 0\n"
        "by its being stable, is not marked).\n"
        "\n"
        "Prints on standard output every value that changed, one line each in catalogue\n"
        "order, as retrieve does: NAME PROPERTY OLD -> NEW, PROPERTY being mass, width,\n"
        "lifetime, unknown, mass_error or width_error, values in the catalogue's units\n"
        "(MeV, ns) as %.17g writes them, errors as UPPER,LOWER ('none' when not given);\n"
        "then one line 'N values changed in M particles', one line with the codes of\n"
        "the file that no particle of the catalogue has, with their names in the file,\n"
        "and one line with the particles of the catalogue that have a PDG code (not 0)\n"
        "and that the file does not give (the first few; all at --verbose 2).\n"
        "\n"
        "The file is checked whole before anything is applied: a line whose numeric\n"
        "columns are not numbers (or are below 0), whose code is not an integer, a code\n"
        "given twice, a line that does not keep to the columns, and a file that ends\n"
        "within a line or holds no data line (as a file cut short does) are refused\n"
        "as FILE:LINE: what is wrong, and nothing is applied.\n",
    .exitStatuses =
        "0  the file was applied\n"
        "1  standard output not written, or a --retrieve file refused\n"
        "2  FILE cannot be read or is malformed (nothing applied), or another usage\n"
        "   error\n",
    .example = "zqpartutils pdg-update mass_width_2027.txt    what the 2027 edition changes\n",
    .addOptions = AddOptions,
    .run = Run,
};

}  // namespace ZqTool
