#include "ZqReporterWorkspace.hh"

#include <utility>

bool ZqReporterWorkspace::BeginParticleFile(ZqReplacementFile& file, ZqBaseDirectory::Place& place,
                                            const ZqString& particleName, const char* extension) {
  ZqString reason;
  if (!directory.LocateParticleFile(particleName, extension, place, reason)) {
    file.Refuse(std::move(reason));
    return false;
  }
  return file.Begin(place);
}

bool ZqReporterWorkspace::BeginFile(ZqReplacementFile& file, ZqBaseDirectory::Place& place,
                                    const ZqString& fileName) {
  ZqString reason;
  if (!directory.Locate(fileName, place, reason)) {
    file.Refuse(std::move(reason));
    return false;
  }
  return file.Begin(place);
}

void ZqReporterWorkspace::NoteUnwritten(const ZqString& path, const ZqString& reason) {
  unwrittenPaths.push_back(path);
  unwrittenFiles.push_back({path, reason});
}

void ZqReporterWorkspace::ClearUnwritten() {
  unwrittenPaths.clear();
  unwrittenFiles.clear();
}
