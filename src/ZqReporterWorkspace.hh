#ifndef ZQ_REPORTER_WORKSPACE_HH
#define ZQ_REPORTER_WORKSPACE_HH

#include <cerrno>
#include <cstddef>
#include <string>
#include <new>
#include <vector>

#include "ZqBaseDirectory.hh"
#include "ZqLineWriter.hh"
#include "ZqParticleDefinition.hh"
#include "ZqParticleFiles.hh"
#include "ZqParticlePropertyData.hh"
#include "ZqParticleTable.hh"
#include "ZqReplacementFile.hh"
#include "ZqString.hh"

// What a file reporter keeps while it writes: the base directory, held open
// for the whole of a Print, scratch space for composing lines and naming
// files, and the files that it could not write, with the reasons.
class ZqReporterWorkspace {
 public:
  // Starts replacing the file of the particle, or the file named `fileName`
  // in the base directory; false when it cannot be written, the reason then
  // waiting in `file`.
  bool BeginParticleFile(ZqReplacementFile& file, ZqBaseDirectory::Place& place,
                         const ZqString& particleName, const char* extension);
  bool BeginFile(ZqReplacementFile& file, ZqBaseDirectory::Place& place, const ZqString& fileName);
  // Replaces the particle's file in the base directory, or the file named
  // `fileName` there, with the composed lines from firstLine up to lastLine,
  // or notes it as unwritten with the reason.
  void WriteParticleFile(const ZqString& baseDirectory, const ZqString& particleName,
                         const char* extension, std::size_t firstLine, std::size_t lastLine);
  void WriteFile(const ZqString& baseDirectory, const ZqString& fileName, std::size_t firstLine,
                 std::size_t lastLine);
  // Replaces the file of every record's particle in the base directory, in
  // the records' order, with what `compose(lines, particle)` composes for it;
  // `compose` returns false, having composed nothing, for a particle that
  // gets no file. A record whose particle the catalogue no longer holds has
  // nothing left to describe it and gets no file either.
  template <typename Compose>
  void WriteParticleFiles(const std::vector<ZqParticlePropertyData*>& records,
                          const ZqString& baseDirectory, const char* extension, Compose compose);
  // Notes a file that could not be written, with the reason.
  void NoteUnwritten(const ZqString& path, const ZqString& reason);

  void ClearUnwritten();
  const std::vector<ZqString>& UnwrittenPaths() const { return unwrittenPaths; }
  const std::vector<ZqParticleFiles::UnwrittenFile>& UnwrittenFiles() const {
    return unwrittenFiles;
  }

  ZqBaseDirectory directory;
  ZqLineWriter lines;
  // The place and the replacement of the file being written, kept from one
  // file to the next so that their names cost no allocation per file.
  ZqBaseDirectory::Place place;
  ZqReplacementFile file;

 private:
  std::vector<ZqString> unwrittenPaths;
  std::vector<ZqParticleFiles::UnwrittenFile> unwrittenFiles;
};

template <typename Compose>
void ZqReporterWorkspace::WriteParticleFiles(const std::vector<ZqParticlePropertyData*>& records,
                                             const ZqString& baseDirectory, const char* extension,
                                             Compose compose) {
  const ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  for (const ZqParticlePropertyData* record : records) {
    const ZqParticleDefinition* particle = catalogue->FindParticle(record->GetParticleName());
    if (!particle) continue;
    lines.Clear();
    // A file too large for the memory there is is named with the reason;
    // the others are written all the same.
    try {
      if (!compose(lines, *particle)) continue;
    } catch (const std::bad_alloc&) {
      NoteUnwritten(ZqParticleFiles::FilePath(baseDirectory, particle->GetParticleName(), extension),
                    ZqBaseDirectory::ErrorText(ENOMEM));
      continue;
    }
    WriteParticleFile(baseDirectory, particle->GetParticleName(), extension, 0, lines.LineCount());
  }
}

#endif
