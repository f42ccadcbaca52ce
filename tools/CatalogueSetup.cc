#include "CatalogueSetup.hh"

#include <iostream>

#include "InputFile.hh"
#include "OutputDirectory.hh"
#include "ToolMessages.hh"
#include "ZqCatalogueFile.hh"
#include "ZqDecayTable.hh"
#include "ZqParticleDefinition.hh"
#include "ZqParticleTable.hh"
#include "ZqStandardParticleSet.hh"
#include "ZqTextPPRetriever.hh"
#include "ZqVDecayChannel.hh"
#include "ZqVParticlePropertyReporter.hh"

namespace ZqTool {

int PrepareCatalogue(const ToolArguments& arguments) {
  ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  if (arguments.cataloguePath) {
    // Refused before the reader opens it, so that a pipe or a device cannot
    // keep it waiting or reading for ever.
    if (const std::optional<std::string> problem = InputFileProblem(*arguments.cataloguePath)) {
      Error(*arguments.cataloguePath + ": " + *problem);
      return usageError;
    }
    const ZqCatalogueFile::LoadResult result = ZqCatalogueFile::Load(*arguments.cataloguePath);
    if (!result.loaded) {
      Error(result.error);
      return usageError;
    }
  } else {
    ZqStandardParticleSet::Insert();
  }
  catalogue->SetVerboseLevel(arguments.verbose);
  ZqParticleTable::Iterator* walk = catalogue->GetIterator();
  walk->Reset();
  while (walk->Next()) {
    const ZqDecayTable* table = walk->Value()->GetDecayTable();
    for (int i = 0; table != nullptr && i < table->GetChannelCount(); ++i) {
      table->GetDecayChannel(i)->SetVerboseLevel(arguments.verbose);
    }
  }
  // Both kinds apply the library's retrieval as it reads the files.
  for (const Retrieval& retrieval : arguments.retrievals) {
    if (!CheckExistingDirectory(retrieval.directory)) return usageError;
    ZqTextPPRetriever retriever;
    retriever.Retrieve(retrieval.directory);
  }
  return done;
}

bool Select(ZqVParticlePropertyReporter& reporter, std::vector<std::string> words) {
  if (words.empty()) words.push_back("all");
  bool selected = false;
  for (const std::string& word : words) {
    if (reporter.FillList(word)) {
      selected = true;
    } else {
      Error("'" + word + "' selects no particle");
    }
  }
  return selected;
}

}  // namespace ZqTool
