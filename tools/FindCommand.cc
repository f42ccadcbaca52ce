#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "Commands.hh"
#include "ParticleFinder.hh"
#include "ShownText.hh"
#include "ToolMessages.hh"
#include "ZqParticleDefinition.hh"

namespace ZqTool {

int FindCommand(const ToolArguments& arguments) {
  const std::string pattern = LowerCase(arguments.pattern);
  std::vector<const ZqParticleDefinition*> found;
  for (const ZqParticleDefinition* particle : CatalogueParticles()) {
    if (LowerCase(particle->GetParticleName()).find(pattern) != std::string::npos) {
      found.push_back(particle);
    }
  }
  if (found.empty()) {
    Error("no particle name contains '" + Shown(arguments.pattern) + "'" +
          DidYouMean(arguments.pattern, false));
    return failed;
  }
  // Columns wide enough for the longest name and type found.
  std::size_t nameWidth = 0;
  std::size_t typeWidth = 0;
  for (const ZqParticleDefinition* particle : found) {
    nameWidth = std::max(nameWidth, Shown(particle->GetParticleName()).size());
    typeWidth = std::max(typeWidth, Shown(particle->GetParticleType()).size());
  }
  for (const ZqParticleDefinition* particle : found) {
    const std::string name = Shown(particle->GetParticleName());
    const std::string type = Shown(particle->GetParticleType());
    const std::string encoding = std::to_string(particle->GetPDGEncoding());
    std::cout << name << std::string(nameWidth - name.size() + 2, ' ')
              << std::string(encoding.size() < 11 ? 11 - encoding.size() : 0, ' ') << encoding
              << "  " << type << std::string(typeWidth - type.size() + 2, ' ')
              << FormatReal(particle->GetMass(), "%.10g") << " MeV\n";
  }
  std::cout << std::flush;
  std::cerr << found.size() << (found.size() == 1 ? " particle" : " particles")
            << " with '" << Shown(arguments.pattern) << "' in the name" << std::endl;
  return done;
}

}  // namespace ZqTool
