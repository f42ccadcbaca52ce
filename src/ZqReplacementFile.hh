#ifndef ZQ_REPLACEMENT_FILE_HH
#define ZQ_REPLACEMENT_FILE_HH

#include <string_view>

#include "ZqBaseDirectory.hh"
#include "ZqString.hh"

// A file that is replaced whole or not at all. Its bytes go to a new
// temporary file beside it, which Commit renames over the file once every
// byte is written, and which is removed on any failure: a reader never sees
// a half-written file, the old file stays as it was when writing fails, two
// writers at once leave one whole file, and a link at the file's place is
// replaced rather than written through.
//
// Nothing is opened that could block: a target that is a directory, a pipe
// or a device is refused before anything is opened.
class ZqReplacementFile {
 public:
  ZqReplacementFile() = default;
  // Removes the temporary file of a replacement that was not committed.
  ~ZqReplacementFile();
  ZqReplacementFile(const ZqReplacementFile&) = delete;
  ZqReplacementFile& operator=(const ZqReplacementFile&) = delete;

  // Starts replacing the file at `place`, which must outlive this object.
  // False when the file cannot be written; every Write is then dropped and
  // Commit gives false with the reason.
  bool Begin(const ZqBaseDirectory::Place& place);
  // Marks the file as not writable for a reason found before Begin.
  void Refuse(ZqString why);

  // Writes the bytes with one system call (more only if the system takes
  // them in parts). After a failure, nothing more is written.
  void Write(std::string_view bytes);

  // Puts the new file in place of the old one. False when any step failed;
  // the old file is then untouched and no temporary file is left.
  bool Commit();

  // Why the file could not be written, once Begin or Commit gave false.
  const ZqString& Reason() const { return reason; }

  // Closes and removes the temporary file of a replacement that was begun
  // but not committed; the old file stays as it was. For an owner that keeps
  // one replacement for many files, before it moves the place.
  void Abandon();

 private:
  void Fail(int error);

  const ZqBaseDirectory::Place* place = nullptr;
  int descriptor = -1;
  bool failed = false;
  ZqString reason;
  // A name that no particle file can have: particle files end in ".txt" or
  // ".html", this one in ".part".
  char temporaryName[64] = {};
};

#endif
