/*
 * Implements the check command: it runs the catalogue checks, prints each finding as a line on
 * standard output and turns the number of errors into the exit status. Run is reached through the
 * checkCommand descriptor, which also carries the help text. It ignores its arguments and works on
 * the shared particle table, so the catalogue has to be filled, and any decay files applied,
 * before it is called.
 */
#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

#include "CatalogueConsistency.hh"
#include "Commands.hh"
#include "DecayImport.hh"
#include "ToolMessages.hh"
#include "ZqParticleTable.hh"

namespace ZqTool {

namespace {

int Run(const ToolArguments&) {
  std::size_t errors = 0;
  std::size_t notes = 0;
  // The set of table names need only last for the call: a Finding holds its own strings, and the
  // returned vector lives until the loop ends.
  for (const Finding& finding : CheckCatalogue(TablesFromDecayFiles())) {
    // The conditional picks one of the two counters itself, not a copy of its value, so the
    // increment reaches the right one.
    const bool isError = finding.kind == Finding::error;
    (isError ? errors : notes) += 1;
    std::cout << (isError ? "error: " : "note: ") << Printable(finding.particle) << ": "
              << Printable(finding.text) << '\n';
  }
  // Pushes the findings out before the summary is written to the other stream; otherwise the
  // summary could show up ahead of them when both go to the same terminal.
  std::cout << std::flush;
  Note("checked " + Counted(ZqParticleTable::GetParticleTable()->Size(), "particle", "particles") +
       ": " + Counted(errors, "error", "errors") + ", " + Counted(notes, "note", "notes"));
  // Notes never fail the run: 0 errors and 5 notes end in done, a single error in failed.
  return errors == 0 ? done : failed;
}

}  // namespace

// The description repeats by hand the limits and the choice of error or note that the checks
// apply, such as 0.01 for the ratio sum and 1e-6 for the lifetime. Changing a check means changing
// this text with it, as nothing ties the two together.
const CommandDescriptor checkCommand{
    .name = "check",
    .synopsis = "check",
    .summary = "check the catalogue's consistency",
    .description =
        "Checks the catalogue as it stands after any --retrieve and prints on standard\n"
        "output, one line each, 'error: NAME: ...' or 'note: NAME: ...' for\n"
        "  - a mass, width or lifetime below 0 or NaN, a NaN charge or magnetic moment,\n"
        "    a branching ratio below 0, above 1 or NaN, and a width and a lifetime of\n"
        "    opposite signs (all errors);\n"
        "  - a decay table whose branching ratios do not sum to 1 within 0.01 (a note\n"
        "    for a table that the catalogue marks partial, decays=partial);\n"
        "  - a channel that does not conserve charge, whose daughter the catalogue does\n"
        "    not hold, or whose daughters' masses exceed the parent's mass and width (a\n"
        "    channel without daughters, which its model makes, is not weighed);\n"
        "  - in a table that --decays took from a decay file, a sum other than 1, a\n"
        "    daughter the catalogue does not hold and daughters heavier than the parent\n"
        "    are notes: the table is the file's whole table, and its models give\n"
        "    daughters masses off their nominal ones;\n"
        "  - a width and a lifetime that disagree, hbar / width against the lifetime, by\n"
        "    more than 1e-6 relative (a width without a lifetime is a note);\n"
        "  - a particle and its anti-particle whose masses, widths or lifetimes differ\n"
        "    or whose charges are not opposite (an anti-particle encoding that no\n"
        "    particle has is a note);\n"
        "  - a PDG encoding that several particles share;\n"
        "  - against what its PDG code says by the numbering scheme (see 'pdgid'):\n"
        "    a charge other than the code's, a 2J other than the code's 2J+1 less 1\n"
        "    where the code gives it, a type whose kind the code is not of, quark and\n"
        "    anti-quark counts other than the code's, and an anti-particle encoding\n"
        "    other than minus the code (or than the code itself, for a code that is\n"
        "    its own anti-particle); an encoding that is no valid code is an error,\n"
        "    encoding 0 a note. A mixed state (the K0S and K0L, the B mass\n"
        "    eigenstates, the light neutral unflavoured mesons such as the pi0, eta\n"
        "    and eta') given one of the contents it mixes is a note that names them;\n"
        "    a particle that gives no quark content at all is not checked for it.\n"
        "Types stand for kinds of the numbering scheme: 'boson' for\n"
        "gauge_boson_or_higgs, and a kind's own word for that kind (quark, lepton,\n"
        "meson, baryon, diquark, nucleus, hadron, pentaquark, SUSY, ... as\n"
        "'find --kind' names them, letter case ignored); any other type is not\n"
        "checked.\n"
        "Then one line on standard error counts the particles, errors and notes.\n"
        "Masses and widths are in MeV, lifetimes in ns, charges in units of the\n"
        "positron charge.\n",
    .exitStatuses =
        "0  no error found (notes may have been)\n"
        "1  an error found, a --retrieve file refused, or standard output not written\n"
        "2  a usage error, or a catalogue file or --retrieve directory that cannot be read\n",
    .example = "zqpartutils --retrieve edits/ check    is the edited catalogue consistent?\n",
    .run = Run,
};

}  // namespace ZqTool
