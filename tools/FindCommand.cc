#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "Commands.hh"
#include "ParticleFinder.hh"
#include "ToolMessages.hh"
#include "ZqCatalogueMarks.hh"
#include "ZqParticleDefinition.hh"

namespace ZqTool {

namespace {

void AddOptions(CLI::App& command, ToolArguments& arguments) {
  command.add_option("PATTERN", arguments.pattern, "part of a particle name, any letter case")
      ->required();
}

int Run(const ToolArguments& arguments) {
  const std::string pattern = LowerCase(arguments.pattern);
  std::vector<const ZqParticleDefinition*> found;
  for (const ZqParticleDefinition* particle : CatalogueParticles()) {
    if (LowerCase(particle->GetParticleName()).find(pattern) != std::string::npos) {
      found.push_back(particle);
    }
  }
  if (found.empty()) {
    Error("no particle name contains '" + Printable(arguments.pattern) + "'" +
          CloseNamesHint(arguments.pattern, false));
    return failed;
  }
  // Columns wide enough for the longest name and type found.
  std::size_t nameWidth = 0;
  std::size_t typeWidth = 0;
  for (const ZqParticleDefinition* particle : found) {
    nameWidth = std::max(nameWidth, Printable(particle->GetParticleName()).size());
    typeWidth = std::max(typeWidth, Printable(particle->GetParticleType()).size());
  }
  for (const ZqParticleDefinition* particle : found) {
    const std::string name = Printable(particle->GetParticleName());
    const std::string type = Printable(particle->GetParticleType());
    const std::string encoding = std::to_string(particle->GetPDGEncoding());
    std::cout << name << std::string(nameWidth - name.size() + 2, ' ')
              << std::string(encoding.size() < 11 ? 11 - encoding.size() : 0, ' ') << encoding
              << "  " << type << std::string(typeWidth - type.size() + 2, ' ')
              << (ZqCatalogueMarks::GetMarks().IsUnknown(*particle, ZqCatalogueMarks::mass)
                      ? std::string("mass unknown")
                      : FormatReal(particle->GetMass(), "%.10g") + " MeV")
              << '\n';
  }
  std::cout << std::flush;
  Note(Counted(found.size(), "particle", "particles") + " with '" + arguments.pattern +
       "' in the name");
  return done;
}

}  // namespace

const CommandDescriptor findCommand{
    .name = "find",
    .synopsis = "find PATTERN",
    .summary = "the particles whose names contain PATTERN, letter case ignored",
    .description =
        "Prints on standard output, one line each in catalogue order, every particle\n"
        "whose name contains PATTERN, letter case ignored: its name, PDG encoding, type\n"
        "and mass in MeV. One line on standard error says how many there are; when\n"
        "none, it says so with close names.\n",
    .exitStatuses =
        "0  a particle found\n"
        "1  no name contains PATTERN, a --retrieve file refused, or standard output not\n"
        "   written\n"
        "2  a usage error, or a catalogue file or --retrieve directory that cannot be read\n",
    .example = "zqpartutils find sigma    sigma+, sigma-, sigma0 and their kin\n",
    .addOptions = AddOptions,
    .run = Run,
};

}  // namespace ZqTool
