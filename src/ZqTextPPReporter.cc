#include "ZqTextPPReporter.hh"

#include "ZqLineWriter.hh"
#include "ZqParticleDefinition.hh"
#include "ZqParticleFiles.hh"
#include "ZqParticlePropertyData.hh"
#include "ZqParticleTable.hh"
#include "ZqReporterWorkspace.hh"
#include "ZqTextPropertyFileLayout.hh"

struct ZqTextPPReporter::Workspace : ZqReporterWorkspace {};

ZqTextPPReporter::ZqTextPPReporter() : workspace(std::make_unique<Workspace>()) {}

ZqTextPPReporter::~ZqTextPPReporter() = default;

void ZqTextPPReporter::Print(const ZqString& option) {
  SparseOption(option);
  workspace->ClearUnwritten();
  const ZqBaseDirectory::InUse directory(workspace->directory, baseDirectory);
  const ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  for (const ZqParticlePropertyData* record : recordList) {
    // A particle that has left the catalogue since it was listed has nothing
    // left to describe it; its file is not expected.
    if (const ZqParticleDefinition* definition =
            catalogue->FindParticle(record->GetParticleName())) {
      GeneratePropertyTable(definition);
    }
  }
}

void ZqTextPPReporter::SparseOption(const ZqString& option) {
  baseDirectory = ZqParticleFiles::BaseDirectory(option);
}

void ZqTextPPReporter::GeneratePropertyTable(const ZqParticleDefinition* definition) {
  if (!definition) return;
  const ZqString& name = definition->GetParticleName();
  const ZqBaseDirectory::InUse directory(workspace->directory, baseDirectory);
  ZqBaseDirectory::Place place;
  ZqReplacementFile file;
  if (workspace->BeginParticleFile(file, place, name, ZqTextPropertyFileLayout::extension)) {
    // The numbers are composed in the C conventions that the retriever reads
    // back, whatever global locale the host has set.
    ZqLineWriter lines(file, workspace->line, ZqTextPropertyFileLayout::precision);
    ZqTextPropertyFileLayout::Write(lines, *definition);
  }
  if (!file.Commit()) {
    workspace->NoteUnwritten(
        ZqParticleFiles::FilePath(baseDirectory, name, ZqTextPropertyFileLayout::extension),
        file.Reason());
  }
}

const std::vector<ZqString>& ZqTextPPReporter::GetUnwrittenFiles() const {
  return workspace->UnwrittenPaths();
}

const std::vector<ZqParticleFiles::UnwrittenFile>& ZqTextPPReporter::GetUnwrittenFileReasons()
    const {
  return workspace->UnwrittenFiles();
}
