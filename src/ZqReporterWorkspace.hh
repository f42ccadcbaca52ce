#ifndef ZQ_REPORTER_WORKSPACE_HH
#define ZQ_REPORTER_WORKSPACE_HH

#include <cstddef>
#include <string>
#include <vector>

#include "ZqBaseDirectory.hh"
#include "ZqLineWriter.hh"
#include "ZqParticleFiles.hh"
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

#endif
