#include "ZqTextPPReporter.hh"

#include "ZqLineWriter.hh"
#include "ZqParticleDefinition.hh"
#include "ZqParticleFiles.hh"
#include "ZqReporterWorkspace.hh"
#include "ZqTextPropertyFileLayout.hh"

struct ZqTextPPReporter::Workspace : ZqReporterWorkspace {};

ZqTextPPReporter::ZqTextPPReporter() : workspace(std::make_unique<Workspace>()) {}

ZqTextPPReporter::~ZqTextPPReporter() = default;

// No library operation lets an exception out: should composing run out of
// memory, the files replaced so far stay whole and the one in progress is
// removed.
void ZqTextPPReporter::Print(const ZqString& option) try {
  SparseOption(option);
  workspace->ClearUnwritten();
  const ZqBaseDirectory::InUse directory(workspace->directory, baseDirectory);
  // Every file has the layout's precision, which composing leaves as it is.
  workspace->lines.SetPrecision(ZqTextPropertyFileLayout::precision);
  workspace->WriteParticleFiles(recordList, baseDirectory, ZqTextPropertyFileLayout::extension,
                                [](ZqLineWriter& lines, const ZqParticleDefinition& particle) {
                                  ZqTextPropertyFileLayout::Write(lines, particle);
                                  return true;
                                });
} catch (...) {
  // The file being replaced, kept from one file to the next, is removed now.
  workspace->file.Abandon();
}

void ZqTextPPReporter::SparseOption(const ZqString& option) {
  baseDirectory = ZqParticleFiles::BaseDirectory(option);
}

void ZqTextPPReporter::GeneratePropertyTable(const ZqParticleDefinition* definition) try {
  if (!definition) return;
  const ZqBaseDirectory::InUse directory(workspace->directory, baseDirectory);
  ZqLineWriter& lines = workspace->lines;
  lines.Clear();
  lines.SetPrecision(ZqTextPropertyFileLayout::precision);
  ZqTextPropertyFileLayout::Write(lines, *definition);
  workspace->WriteParticleFile(baseDirectory, definition->GetParticleName(),
                               ZqTextPropertyFileLayout::extension, 0, lines.LineCount());
} catch (...) {
  // The file being replaced, kept from one file to the next, is removed now.
  workspace->file.Abandon();
}

const std::vector<ZqString>& ZqTextPPReporter::GetUnwrittenFiles() const {
  return workspace->UnwrittenPaths();
}

const std::vector<ZqParticleFiles::UnwrittenFile>& ZqTextPPReporter::GetUnwrittenFileReasons()
    const {
  return workspace->UnwrittenFiles();
}
