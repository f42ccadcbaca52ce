#include <iostream>
#include <set>
#include <string>

#include "CatalogueConsistency.hh"
#include "Commands.hh"
#include "ShownText.hh"
#include "ToolMessages.hh"
#include "ZqParticleTable.hh"
#include "ZqStandardParticleSet.hh"

namespace ZqTool {

int CheckCommand(const ToolArguments& arguments) {
  // Only the built-in data knows which of its tables are partial; a
  // catalogue file says nothing of the kind.
  std::set<std::string> partialTables;
  if (!arguments.cataloguePath) {
    for (const ZqString& name : ZqStandardParticleSet::PartialDecayTables()) {
      partialTables.insert(name);
    }
  }
  std::size_t errors = 0;
  std::size_t notes = 0;
  for (const Finding& finding : CheckCatalogue(partialTables)) {
    const bool isError = finding.kind == Finding::error;
    (isError ? errors : notes) += 1;
    std::cout << (isError ? "error: " : "note: ") << Shown(finding.particle) << ": " << finding.text
              << '\n';
  }
  std::cout << std::flush;
  std::cerr << "checked " << ZqParticleTable::GetParticleTable()->Size() << " particles: " << errors
            << (errors == 1 ? " error, " : " errors, ") << notes << (notes == 1 ? " note" : " notes")
            << std::endl;
  return errors == 0 ? done : failed;
}

}  // namespace ZqTool
