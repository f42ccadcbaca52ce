#include "ZqTextPPReporter.hh"

#include <algorithm>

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

// No library operation lets an exception out: should composing run out of
// memory, the files replaced so far stay whole and the one in progress is
// removed.
void ZqTextPPReporter::Print(const ZqString& option) try {
  SparseOption(option);
  workspace->ClearUnwritten();
  const ZqBaseDirectory::InUse directory(workspace->directory, baseDirectory);
  const ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  ZqLineWriter& lines = workspace->lines;
  // A block of files is composed before any of them is written: the
  // particles of the listed records' names are looked up and read from
  // memory together, and what the system calls leave in the caches does not
  // matter to the composing.
  constexpr std::size_t block = 32;
  const ZqParticleDefinition* particles[block];
  std::size_t firstLines[block + 1];
  for (std::size_t first = 0; first < recordList.size(); first += block) {
    const std::size_t count = std::min(block, recordList.size() - first);
    catalogue->FindParticles(recordList.data() + first, count, particles);
    lines.Clear();
    lines.SetPrecision(ZqTextPropertyFileLayout::precision);
    for (std::size_t i = 0; i < count; ++i) {
      firstLines[i] = lines.LineCount();
      // A particle that has left the catalogue since it was listed has
      // nothing left to describe it; its file is not expected.
      if (particles[i]) ZqTextPropertyFileLayout::Write(lines, *particles[i]);
    }
    firstLines[count] = lines.LineCount();
    for (std::size_t i = 0; i < count; ++i) {
      if (!particles[i]) continue;
      workspace->WriteParticleFile(baseDirectory, particles[i]->GetParticleName(),
                                   ZqTextPropertyFileLayout::extension, firstLines[i],
                                   firstLines[i + 1]);
    }
  }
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
