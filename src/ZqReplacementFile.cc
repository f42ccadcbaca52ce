#include "ZqReplacementFile.hh"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>

namespace {

// Distinguishes the temporary files of one process; the process number
// distinguishes processes. A name that is taken all the same (a file left by
// a process that was killed) is passed over by trying the next number.
std::atomic<unsigned long> temporaryCount{0};
constexpr int attemptsAtANewName = 100;

// The process number is asked once per process rather than once per file:
// a child that fork makes forgets it and asks again.
std::atomic<pid_t> processNumber{0};

unsigned long ProcessNumber() {
  static const bool forgottenInChildren = pthread_atfork(nullptr, nullptr, [] {
                                            processNumber.store(0, std::memory_order_relaxed);
                                          }) == 0;
  pid_t number = processNumber.load(std::memory_order_relaxed);
  if (number == 0 || !forgottenInChildren) {
    number = ::getpid();
    processNumber.store(number, std::memory_order_relaxed);
  }
  return static_cast<unsigned long>(number);
}

void FormTemporaryName(char (&name)[64]) {
  char* out = name;
  const auto append = [&out, &name](std::string_view text) {
    const std::size_t room = static_cast<std::size_t>(name + sizeof name - 1 - out);
    const std::size_t length = text.size() < room ? text.size() : room;
    std::memcpy(out, text.data(), length);
    out += length;
  };
  const auto appendNumber = [&out, &name](unsigned long value) {
    out = std::to_chars(out, name + sizeof name - 1, value, 16).ptr;
  };
  append(".zq-");
  appendNumber(ProcessNumber());
  append("-");
  appendNumber(temporaryCount.fetch_add(1, std::memory_order_relaxed));
  append(".part");
  *out = '\0';
}

}  // namespace

ZqReplacementFile::~ZqReplacementFile() { Abandon(); }

bool ZqReplacementFile::Begin(const ZqBaseDirectory::Place& target) {
  Abandon();
  place = &target;
  failed = false;
  reason.clear();
  // A pipe or a device at the file's place would block or swallow the file;
  // a directory cannot be replaced. A link is fine: the rename replaces the
  // link itself.
  struct stat status {};
  if (::fstatat(target.Directory(), target.Name(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
    if (!S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode)) {
      Refuse(ZqBaseDirectory::notARegularFile);
      return false;
    }
  } else if (errno != ENOENT) {
    Fail(errno);
    return false;
  }
  for (int attempt = 0; attempt < attemptsAtANewName; ++attempt) {
    FormTemporaryName(temporaryName);
    // Read and write for everyone, less the process's umask, as for any new
    // file; O_EXCL never reuses an existing file or follows a link.
    descriptor = ::openat(target.Directory(), temporaryName,
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor >= 0) return true;
    const int error = errno;
    // The name may be another file's: it is not ours to remove.
    temporaryName[0] = '\0';
    if (error != EEXIST || attempt + 1 == attemptsAtANewName) {
      Fail(error);
      return false;
    }
  }
  return false;
}

void ZqReplacementFile::Refuse(ZqString why) {
  Abandon();
  failed = true;
  reason = std::move(why);
}

void ZqReplacementFile::Write(std::string_view bytes) {
  if (failed) return;
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      Fail(written < 0 ? errno : EIO);
      return;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

bool ZqReplacementFile::Commit() {
  if (failed) return false;
  const int closing = ::close(descriptor);
  descriptor = -1;
  // On Linux the descriptor is gone even when close is interrupted.
  if (closing != 0 && errno != EINTR) {
    Fail(errno);
    return false;
  }
  if (::renameat(place->Directory(), temporaryName, place->Directory(), place->Name()) != 0) {
    Fail(errno);
    return false;
  }
  temporaryName[0] = '\0';
  return true;
}

void ZqReplacementFile::Fail(int error) {
  Abandon();
  failed = true;
  reason = ZqBaseDirectory::ErrorText(error);
}

void ZqReplacementFile::Abandon() {
  if (descriptor >= 0) ::close(descriptor);
  descriptor = -1;
  if (temporaryName[0] != '\0' && place != nullptr) {
    ::unlinkat(place->Directory(), temporaryName, 0);
  }
  temporaryName[0] = '\0';
}
