#ifndef ZQ_REPORTER_WORKSPACE_HH
#define ZQ_REPORTER_WORKSPACE_HH

#include <string>
#include <vector>

#include "ZqBaseDirectory.hh"
#include "ZqParticleFiles.hh"
#include "ZqReplacementFile.hh"
#include "ZqString.hh"

// What a file reporter keeps while it writes: the base directory, held open
// for the whole of a Print, scratch space for composing lines, and the files
// that it could not write, with the reasons.
class ZqReporterWorkspace {
 public:
  // Starts replacing the file of the particle, or the file named `fileName`
  // in the base directory; false when it cannot be written, the reason then
  // waiting in `file`.
  bool BeginParticleFile(ZqReplacementFile& file, ZqBaseDirectory::Place& place,
                         const ZqString& particleName, const char* extension);
  bool BeginFile(ZqReplacementFile& file, ZqBaseDirectory::Place& place, const ZqString& fileName);
  // Notes a file that could not be written, with the reason.
  void NoteUnwritten(const ZqString& path, const ZqString& reason);

  void ClearUnwritten();
  const std::vector<ZqString>& UnwrittenPaths() const { return unwrittenPaths; }
  const std::vector<ZqParticleFiles::UnwrittenFile>& UnwrittenFiles() const {
    return unwrittenFiles;
  }

  ZqBaseDirectory directory;
  std::string line;

 private:
  std::vector<ZqString> unwrittenPaths;
  std::vector<ZqParticleFiles::UnwrittenFile> unwrittenFiles;
};

#endif
