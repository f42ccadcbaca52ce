#ifndef ZQ_REPLACEMENT_FILE_HH
#define ZQ_REPLACEMENT_FILE_HH

#include <string>
#include <string_view>

// A file that is replaced whole or not at all, for every writer of the
// project. Its bytes go to a new temporary file beside it, which Commit
// renames over the file once every byte is written, and which is removed on
// any failure: a reader never sees a half-written file, the old file stays as
// it was when writing fails, two writers at once leave one whole file, and a
// link at the file's place is replaced rather than written through.
//
// The new file keeps the mode of the file it replaces. What could not be
// replaced by opening it for writing is refused before anything is created:
// a file that the process may not write, and anything that is not a regular
// file (a directory, a pipe, a device, a socket, or a link to one of them,
// such as /proc/self/fd/1); nothing is opened that could block.
//
// The temporary file's name is short, whatever the length of the target's,
// and starts with a dot. While it exists, an interrupt, a termination or a
// hang-up that would end the process removes it first; and a write beyond
// the file-size limit fails ("File too large") instead of ending the process.
// For both, the first Begin sets the process's handling of SIGINT, SIGTERM,
// SIGHUP and SIGXFSZ where it is the default, and leaves it alone where the
// host has chosen its own.
class ZqReplacementFile {
 public:
  // Why a target was refused, beside the system's error texts.
  static constexpr const char* notARegularFile = "not a regular file";

  ZqReplacementFile() = default;
  // Removes the temporary file of a replacement that was not committed.
  ~ZqReplacementFile();
  ZqReplacementFile(const ZqReplacementFile&) = delete;
  ZqReplacementFile& operator=(const ZqReplacementFile&) = delete;

  // Starts replacing the file `name` in the open directory `directory`;
  // both must stay as they are until Commit or Abandon. With
  // `syncBeforeRename` the new file's bytes are on the disk before it takes
  // the old file's place, so that a crash leaves one or the other whole.
  // False when the file cannot be replaced; every Write is then dropped and
  // Commit gives false, with the reason.
  bool Begin(int directory, const char* name, bool syncBeforeRename = false);
  // Marks the file as not writable for a reason found before Begin.
  void Refuse(std::string why);

  // Writes the bytes with one system call (more only if the system takes
  // them in parts). False once anything failed; nothing more is written.
  bool Write(std::string_view bytes);

  // Puts the new file in place of the old one. False when any step failed;
  // the old file is then untouched and no temporary file is left.
  bool Commit();

  // Why the file could not be written, once Begin, Write or Commit gave
  // false.
  const std::string& Reason() const { return reason; }

  // Closes and removes the temporary file of a replacement that was begun
  // but not committed; the old file stays as it was. For an owner that keeps
  // one replacement for many files.
  void Abandon();

  // The system's text for an error number, as messages show it.
  static std::string ErrorText(int error);

 private:
  void Fail(int error);

  int directory = -1;
  const char* targetName = nullptr;
  int descriptor = -1;
  bool sync = false;
  bool failed = false;
  // Where the temporary file is registered for removal on a signal; -1 when
  // it is not.
  int signalSlot = -1;
  std::string reason;
  // A name that no particle file can have: particle files end in ".txt" or
  // ".html", this one in ".part".
  char temporaryName[48] = {};
};

#endif
