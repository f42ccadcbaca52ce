#include "ZqReplacementFile.hh"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <mutex>
#include <system_error>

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

template <std::size_t size>
void FormTemporaryName(char (&name)[size]) {
  char* out = name;
  char* const last = name + size - 1;
  const auto append = [&out, last](std::string_view text) {
    const std::size_t room = static_cast<std::size_t>(last - out);
    const std::size_t length = text.size() < room ? text.size() : room;
    std::memcpy(out, text.data(), length);
    out += length;
  };
  const auto appendNumber = [&out, last](unsigned long value) {
    out = std::to_chars(out, last, value, 16).ptr;
  };
  append(".zq-");
  appendNumber(ProcessNumber());
  append("-");
  appendNumber(temporaryCount.fetch_add(1, std::memory_order_relaxed));
  append(".part");
  *out = '\0';
}

// The temporary files that exist at this moment, for the signal handler to
// remove. A fixed table, so that the handler touches no lock and no
// allocation: a slot is free, being filled, or holds a file. A temporary file
// for which no slot is free is written all the same, only not removed on a
// signal.
struct TemporarySlot {
  std::atomic<int> state{0};
  int directory = -1;
  char name[48] = {};
};
enum SlotState { freeSlot, fillingSlot, liveSlot };
constexpr int slotCount = 64;
TemporarySlot temporarySlots[slotCount];

int RegisterTemporary(int directory, const char (&name)[sizeof TemporarySlot::name]) {
  for (int i = 0; i < slotCount; ++i) {
    int expected = freeSlot;
    if (!temporarySlots[i].state.compare_exchange_strong(expected, fillingSlot)) continue;
    temporarySlots[i].directory = directory;
    std::memcpy(temporarySlots[i].name, name, sizeof name);
    temporarySlots[i].state.store(liveSlot);
    return i;
  }
  return -1;
}

void ReleaseTemporary(int& slot) {
  if (slot >= 0) temporarySlots[slot].state.store(freeSlot);
  slot = -1;
}

constexpr int endingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Removes every temporary file and lets the signal take its default course:
// the handler was installed to reset itself, and the signal raised again
// here is delivered as soon as the handler returns. Only unlinkat and raise
// are called, both safe in a signal handler.
void RemoveTemporariesAndEnd(int signal) {
  const int savedError = errno;
  for (TemporarySlot& slot : temporarySlots) {
    if (slot.state.load() == liveSlot) ::unlinkat(slot.directory, slot.name, 0);
  }
  std::raise(signal);
  errno = savedError;
}

void InstallSignalHandling() {
  static std::once_flag installed;
  std::call_once(installed, [] {
    for (const int signal : endingSignals) {
      struct sigaction current {};
      if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL ||
          (current.sa_flags & SA_SIGINFO) != 0) {
        continue;
      }
      struct sigaction removing {};
      removing.sa_handler = RemoveTemporariesAndEnd;
      sigemptyset(&removing.sa_mask);
      removing.sa_flags = SA_RESETHAND | SA_RESTART;
      ::sigaction(signal, &removing, nullptr);
    }
    // By default the file-size limit ends the process; ignored, it makes the
    // write fail with EFBIG, which is reported like a full disk.
    struct sigaction current {};
    if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL &&
        (current.sa_flags & SA_SIGINFO) == 0) {
      struct sigaction ignoring {};
      ignoring.sa_handler = SIG_IGN;
      sigemptyset(&ignoring.sa_mask);
      ::sigaction(SIGXFSZ, &ignoring, nullptr);
    }
  });
}

}  // namespace

ZqReplacementFile::~ZqReplacementFile() { Abandon(); }

std::string ZqReplacementFile::ErrorText(int error) {
  return std::generic_category().message(error);
}

bool ZqReplacementFile::Begin(int targetDirectory, const char* name, bool syncBeforeRename) {
  Abandon();
  directory = targetDirectory;
  targetName = name;
  sync = syncBeforeRename;
  failed = false;
  reason.clear();
  InstallSignalHandling();
  // A link is fine, the rename replaces the link itself; but not one that
  // leads to what could not be replaced by writing to it either.
  struct stat status {};
  bool exists = false;
  if (::fstatat(directory, name, &status, AT_SYMLINK_NOFOLLOW) == 0) {
    exists = true;
    struct stat linked {};
    if (S_ISLNK(status.st_mode) && ::fstatat(directory, name, &linked, 0) == 0 &&
        !S_ISREG(linked.st_mode)) {
      Refuse(notARegularFile);
      return false;
    }
    if (!S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode)) {
      Refuse(notARegularFile);
      return false;
    }
    // As opening it for writing would: the file's own permissions, with the
    // process's effective identity. The owner's own writable file, the
    // common case, is told from the status at hand; the system decides the
    // rest (groups, access lists).
    const uid_t user = ::geteuid();
    const bool ownWritable =
        user == 0 || (status.st_uid == user && (status.st_mode & S_IWUSR) != 0);
    if (S_ISREG(status.st_mode) && !ownWritable &&
        ::faccessat(directory, name, W_OK, AT_EACCESS) != 0) {
      Fail(errno);
      return false;
    }
  } else if (errno != ENOENT) {
    Fail(errno);
    return false;
  }
  for (int attempt = 0; attempt < attemptsAtANewName; ++attempt) {
    FormTemporaryName(temporaryName);
    // Registered before it is created: a signal is taken when a system call
    // returns, and the one that creates the file is the likeliest. Removing
    // a name that does not exist yet does no harm.
    signalSlot = RegisterTemporary(directory, temporaryName);
    // Read and write for everyone, less the process's umask, as for any new
    // file; O_EXCL never reuses an existing file or follows a link.
    descriptor = ::openat(directory, temporaryName,
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
    if (descriptor >= 0) break;
    const int error = errno;
    ReleaseTemporary(signalSlot);
    // The name may be another file's: it is not ours to remove.
    temporaryName[0] = '\0';
    if (error != EEXIST || attempt + 1 == attemptsAtANewName) {
      Fail(error);
      return false;
    }
  }
  if (exists && S_ISREG(status.st_mode) && ::fchmod(descriptor, status.st_mode & 07777) != 0) {
    Fail(errno);
    return false;
  }
  return true;
}

void ZqReplacementFile::Refuse(std::string why) {
  Abandon();
  failed = true;
  reason = std::move(why);
}

bool ZqReplacementFile::Write(std::string_view bytes) {
  if (failed || descriptor < 0) return false;
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      Fail(written < 0 ? errno : EIO);
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool ZqReplacementFile::Commit() {
  if (failed || descriptor < 0) return false;
  if (sync && ::fsync(descriptor) != 0 && errno != EINVAL) {
    Fail(errno);
    return false;
  }
  const int closing = ::close(descriptor);
  descriptor = -1;
  // On Linux the descriptor is gone even when close is interrupted.
  if (closing != 0 && errno != EINTR) {
    Fail(errno);
    return false;
  }
  if (::renameat(directory, temporaryName, directory, targetName) != 0) {
    Fail(errno);
    return false;
  }
  temporaryName[0] = '\0';
  ReleaseTemporary(signalSlot);
  return true;
}

void ZqReplacementFile::Fail(int error) {
  Abandon();
  failed = true;
  reason = ErrorText(error);
}

void ZqReplacementFile::Abandon() {
  if (descriptor >= 0) ::close(descriptor);
  descriptor = -1;
  if (temporaryName[0] != '\0' && directory != -1) ::unlinkat(directory, temporaryName, 0);
  temporaryName[0] = '\0';
  ReleaseTemporary(signalSlot);
}
