/*
 * Compares two catalogues by loading them one after the other into the process's single particle
 * table and taking a snapshot of each. Loaded empties the table and its marks, fills them from the
 * built-in set or a file, and returns the snapshot; Run calls it for OLD, then for NEW, and gives
 * both to CatalogueComparison. The result goes out either as one JSON object or as lines with a
 * closing count. Both forms end with the same status, which tells whether the catalogues agree.
 * Whatever the catalogue held before is lost, and after a full run it holds NEW.
 */
#include <CLI/CLI.hpp>
#include <iostream>
#include <optional>
#include <string>

#include "CatalogueComparison.hh"
#include "CatalogueSnapshot.hh"
#include "Commands.hh"
#include "InputFile.hh"
#include "ToolMessages.hh"
#include "ZqCatalogueFile.hh"
#include "ZqCatalogueMarks.hh"
#include "ZqParticleTable.hh"
#include "ZqStandardParticleSet.hh"

namespace ZqTool {

namespace {

// The word that names the built-in set instead of a file.
constexpr std::string_view builtIn = "builtin";

void AddOptions(CLI::App& command, ToolArguments& arguments) {
  // The option's check lets through only text and json, so Run tests for json alone and treats the
  // rest as text.
  AddTextOrJsonFormat(command, arguments.format, "json for one JSON object");
  // Names without dashes make positional arguments, which CLI11 fills in the order they are added:
  // OLD has to be added before NEW.
  command.add_option("OLD", arguments.oldCatalogue, "catalogue file, or builtin")->required();
  command.add_option("NEW", arguments.newCatalogue, "catalogue file, or builtin")->required();
}

// The catalogue that the word names, loaded alone into the catalogue;
// nothing, said why, when it cannot be read.
std::optional<std::vector<ParticleSnapshot>> Loaded(const std::string& name) {
  // Without this the second load would come on top of the first, and particles found only in OLD
  // would seem to be in NEW too. The marks live in a store of their own, so they need their own
  // clearing.
  ZqParticleTable::GetParticleTable()->RemoveAll();
  ZqCatalogueMarks::GetMarks().Clear();
  // Tested before the word is taken as a path, so ./builtin falls through to the file branch.
  if (name == builtIn) {
    ZqStandardParticleSet::Insert();
    return TakeSnapshot();
  }
  if (const std::optional<std::string> problem = InputFileProblem(name)) {
    Error(name + ": " + *problem);
    return std::nullopt;
  }
  const ZqCatalogueFile::LoadResult result = ZqCatalogueFile::Load(name);
  if (!result.loaded) {
    // Load's message is written as it stands, while the text from InputFileProblem above gets the
    // name put in front.
    Error(result.error);
    return std::nullopt;
  }
  return TakeSnapshot();
}

int Run(const ToolArguments& arguments) {
  // These options act on a catalogue prepared beforehand, which Loaded would wipe. Refusing them
  // here, before anything is loaded, tells the user instead of silently dropping what was asked.
  if (arguments.cataloguePath || arguments.pdgUpdatePath || arguments.decayFile ||
      !arguments.retrievals.empty()) {
    Error(
        "diff compares the two catalogues it names; --catalogue, --pdg-update, --decays and "
        "--retrieve do not apply to it");
    return usageError;
  }
  // The snapshot has to be complete before the next call, which empties the table it was taken
  // from. If OLD cannot be loaded, NEW is not tried, so only the first failure is told.
  const std::optional<std::vector<ParticleSnapshot>> old = Loaded(arguments.oldCatalogue);
  if (!old) return usageError;
  const std::optional<std::vector<ParticleSnapshot>> now = Loaded(arguments.newCatalogue);
  if (!now) return usageError;
  const CatalogueComparison comparison(*old, *now);

  if (arguments.format == "json") {
    std::cout << comparison.ToJson(arguments.oldCatalogue, arguments.newCatalogue) << '\n'
              << std::flush;
    // Here failed means that the catalogues differ, not that the command broke down; a catalogue
    // that cannot be read ends with usageError instead.
    return comparison.Same() ? done : failed;
  }
  for (const ParticleSnapshot* particle : comparison.OnlyInOld()) {
    std::cout << "only in OLD: " << Printable(particle->properties.name)
              << " encoding=" << particle->properties.encoding << '\n';
  }
  for (const ParticleSnapshot* particle : comparison.OnlyInNew()) {
    std::cout << "only in NEW: " << Printable(particle->properties.name)
              << " encoding=" << particle->properties.encoding << '\n';
  }
  for (const CatalogueComparison::Difference& difference : comparison.Differences()) {
    std::cout << CatalogueComparison::Line(difference) << '\n';
  }
  // With one particle only in OLD, none only in NEW and two differences in one particle, the line
  // reads: 1 particle only in OLD, 0 only in NEW; 2 values differ in 1 particle.
  const std::size_t onlyOld = comparison.OnlyInOld().size();
  const std::size_t values = comparison.Differences().size();
  const std::size_t particles = comparison.DifferingParticles();
  std::cout << onlyOld << (onlyOld == 1 ? " particle" : " particles") << " only in OLD, "
            << comparison.OnlyInNew().size() << " only in NEW; " << values
            << (values == 1 ? " value differs in " : " values differ in ") << particles
            << (particles == 1 ? " particle" : " particles") << '\n'
            << std::flush;
  return comparison.Same() ? done : failed;
}

}  // namespace

// The flag fillsItsOwnCatalogue goes with Loaded, which clears the catalogue: one prepared
// beforehand would be thrown away.
const CommandDescriptor diffCommand{
    .name = "diff",
    .synopsis = "diff [--format json] OLD NEW",
    .summary = "compare two catalogue files (builtin: the built-in set)",
    .description =
        "Compares two catalogues, OLD and NEW, each a catalogue file or the word\n"
        "'builtin' for the built-in standard set (./builtin names a file of that name).\n"
        "Particles are known by their names. Prints on standard output, one line each:\n"
        "  only in OLD: NAME encoding=CODE     a particle that NEW does not hold\n"
        "  only in NEW: NAME encoding=CODE     a particle that OLD does not hold\n"
        "  NAME PROPERTY OLD -> NEW            a property that differs, in the form\n"
        "                                      of retrieve's report: PROPERTY is a key\n"
        "                                      of the particle line (mass, width,\n"
        "                                      lifetime, encoding, ..., decays,\n"
        "                                      unknown, mass_error, width_error),\n"
        "                                      values as a catalogue file writes them\n"
        "  NAME channel removed br=B kinematics=K daughters=A,B\n"
        "  NAME channel added br=B kinematics=K daughters=A,B\n"
        "                                      a channel that only one of them has: a\n"
        "                                      channel is known by its kinematics name\n"
        "                                      and its daughters, not by its position\n"
        "  NAME br[I] OLD -> NEW               the branching ratio of a channel that\n"
        "                                      both have, I its index in NEW\n"
        "then one line counting them. Values compare as a catalogue file writes them,\n"
        "so the two are the same exactly when their files would be.\n"
        "\n"
        "With --format json: one JSON object instead, with the members old, new, same,\n"
        "only_in_old and only_in_new (name and encoding), and changed: per particle its\n"
        "name, changes (property, old, new; a ratio also with its channel's kinematics\n"
        "and daughters), channels_removed and channels_added (br, kinematics,\n"
        "daughters). NaN and the infinities are the strings \"nan\", \"inf\", \"-inf\".\n"
        "\n"
        "The catalogue options --catalogue, --pdg-update, --decays and --retrieve do\n"
        "not apply: make the catalogue file first (zqpartutils --pdg-update F catalogue\n"
        "-o NEW).\n",
    .exitStatuses =
        "0  the two catalogues are the same\n"
        "1  they differ, or standard output not written\n"
        "2  OLD or NEW cannot be read, or another usage error\n",
    .example = "zqpartutils diff builtin 2025.cat    what 2025.cat changes in the built-in set\n",
    .fillsItsOwnCatalogue = true,
    .addOptions = AddOptions,
    .run = Run,
};

}  // namespace ZqTool
