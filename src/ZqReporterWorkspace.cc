/*
 * Replaces files in the base directory with ranges of composed lines and records those that fail.
 * Locating, beginning and writing leave any failure in the replacement file, so its Commit is the
 * one point where the outcome is read.
 */
#include "ZqReporterWorkspace.hh"

#include <utility>

bool ZqReporterWorkspace::BeginParticleFile(ZqReplacementFile& file, ZqBaseDirectory::Place& place,
                                            const ZqString& particleName, const char* extension) {
  // Must precede locating: an uncommitted replacement removes its temporary file through the place
  // it points to, which is about to change.
  file.Abandon();
  ZqString reason;
  if (!directory.LocateParticleFile(particleName, extension, place, reason)) {
    file.Refuse(std::move(reason));
    return false;
  }
  return file.Begin(place.Directory(), place.Name());
}

bool ZqReporterWorkspace::BeginFile(ZqReplacementFile& file, ZqBaseDirectory::Place& place,
                                    const ZqString& fileName) {
  file.Abandon();
  ZqString reason;
  if (!directory.Locate(fileName, place, reason)) {
    file.Refuse(std::move(reason));
    return false;
  }
  return file.Begin(place.Directory(), place.Name());
}

void ZqReporterWorkspace::WriteParticleFile(const ZqString& baseDirectory,
                                            const ZqString& particleName, const char* extension,
                                            std::size_t firstLine, std::size_t lastLine) {
  if (BeginParticleFile(file, place, particleName, extension)) {
    lines.WriteLines(file, firstLine, lastLine);
  }
  // Runs even when beginning failed; Commit then returns false and the stored reason is noted.
  if (!file.Commit()) {
    NoteUnwritten(ZqParticleFiles::FilePath(baseDirectory, particleName, extension), file.Reason());
  }
  // Only after Commit, which still takes the directory and name from the place.
  place.Reset();
}

void ZqReporterWorkspace::WriteFile(const ZqString& baseDirectory, const ZqString& fileName,
                                    std::size_t firstLine, std::size_t lastLine) {
  if (BeginFile(file, place, fileName)) lines.WriteLines(file, firstLine, lastLine);
  if (!file.Commit()) NoteUnwritten(baseDirectory + fileName, file.Reason());
  place.Reset();
}

// Both lists grow together, so equal indexes mean the same file.
void ZqReporterWorkspace::NoteUnwritten(const ZqString& path, const ZqString& reason) {
  unwrittenPaths.push_back(path);
  unwrittenFiles.push_back({path, reason});
}

void ZqReporterWorkspace::ClearUnwritten() {
  unwrittenPaths.clear();
  unwrittenFiles.clear();
}
