#include "CatalogueSetup.hh"

#include <iostream>
#include <optional>

#include "DecayImport.hh"
#include "EditRetrieval.hh"
#include "InputFile.hh"
#include "MassWidthUpdate.hh"
#include "OutputDirectory.hh"
#include "ParticleFinder.hh"
#include "ToolMessages.hh"
#include "ZqCatalogueFile.hh"
#include "ZqDecayTable.hh"
#include "ZqNumberText.hh"
#include "ZqParticleDefinition.hh"
#include "ZqParticleTable.hh"
#include "ZqPrintableText.hh"
#include "ZqStandardParticleSet.hh"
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
  // A mass_width file is applied whole or not at all, and a malformed one
  // stops the run before the command does anything with the catalogue.
  if (arguments.pdgUpdatePath) {
    const ZqMassWidthFile::ReadResult file = ReadMassWidthFile(*arguments.pdgUpdatePath);
    if (!file.read) {
      Error(file.error + "; nothing applied");
      return usageError;
    }
    MassWidthUpdate(file.entries).Apply();
  }
  if (arguments.decayFile) {
    DecayImport decays(*arguments.decayFile, arguments.normalise, arguments.verbose >= 2,
                       arguments.verbose);
    if (!decays.Apply()) return usageError;
  }
  // A directory whose files are refused still lets the command run: what
  // could be applied is, and the failure shows in the exit status.
  int status = done;
  for (const Retrieval& retrieval : arguments.retrievals) {
    if (!CheckExistingDirectory(retrieval.directory,
                                retrieval.raw ? "--retrieve-raw" : "--retrieve")) {
      return usageError;
    }
    EditRetrieval edits(retrieval.directory, retrieval.raw, arguments.verbose >= 2, arguments.anti);
    if (!edits.Apply()) status = failed;
    edits.ReportPairsLeftApart();
  }
  return status;
}

bool Select(ZqVParticlePropertyReporter& reporter, std::vector<std::string> words) {
  if (words.empty()) words.push_back("all");
  bool selected = false;
  for (const std::string& word : words) {
    if (reporter.FillList(word)) {
      selected = true;
      continue;
    }
    // Only a word that no particle and no type is called selects by encoding.
    const std::optional<int> encoding = ZqNumberText::ReadInteger(word);
    const ZqParticleDefinition* particle =
        encoding ? ZqParticleTable::GetParticleTable()->FindParticle(*encoding) : nullptr;
    if (particle != nullptr && reporter.FillList(particle->GetParticleName())) {
      selected = true;
      continue;
    }
    Error(ZqPrintableText::Quoted(word) + " selects no particle" + CloseNamesHint(word, true));
  }
  return selected;
}

}  // namespace ZqTool
