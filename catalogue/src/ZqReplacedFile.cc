#include "ZqReplacedFile.hh"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

// A name that no other writer picks at the same moment: the process, a
// count within it and the clock.
ZqString TemporaryName(const ZqString& directory, const ZqString& base) {
  static std::atomic<std::uint64_t> count{0};
  const auto now =
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  std::uint64_t mix = (static_cast<std::uint64_t>(::getpid()) << 40) ^ (count++ << 20) ^ now;
  ZqString suffix;
  constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  for (int i = 0; i < 10; ++i, mix /= 36) suffix += digits[mix % 36];
  return directory + "." + base + "." + suffix + ".tmp";
}

}  // namespace

ZqReplacedFile::ZqReplacedFile(ZqString path) : path(std::move(path)) {}

ZqReplacedFile::~ZqReplacedFile() { Discard(); }

bool ZqReplacedFile::Open() {
  const std::size_t slash = path.rfind('/');
  const ZqString directory = slash == ZqString::npos ? ZqString() : path.substr(0, slash + 1);
  const ZqString base = slash == ZqString::npos ? path : path.substr(slash + 1);
  if (base.empty()) {
    errno = path.empty() ? ENOENT : EISDIR;
    return Fail();
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporaryPath = TemporaryName(directory, base);
    // O_EXCL: a file or link planted under the temporary name is never
    // opened; the mode is the one a new file gets, less the umask.
    descriptor = ::open(temporaryPath.c_str(),
                        O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW, 0666);
    if (descriptor >= 0) break;
    if (errno != EEXIST) {
      temporaryPath.clear();
      return Fail();
    }
  }
  if (descriptor < 0) {
    temporaryPath.clear();
    return Fail();
  }
  // A file that is replaced keeps its permissions; a link is not followed to
  // take them from what it points at.
  struct stat target {};
  if (::lstat(path.c_str(), &target) == 0 && S_ISREG(target.st_mode)) {
    ::fchmod(descriptor, target.st_mode & 07777);
  }
  return true;
}

bool ZqReplacedFile::Write(std::string_view text) {
  if (descriptor < 0) return false;
  while (!text.empty()) {
    const ssize_t written = ::write(descriptor, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return Fail();
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool ZqReplacedFile::Commit() {
  if (descriptor < 0) return false;
  // On the disk before the rename, so that a crash leaves the old file or
  // the whole new one, never an empty one.
  if (::fsync(descriptor) != 0 && errno != EINVAL) return Fail();
  const int closed = ::close(descriptor);
  descriptor = -1;
  if (closed != 0) return Fail();
  if (::rename(temporaryPath.c_str(), path.c_str()) != 0) return Fail();
  temporaryPath.clear();
  return true;
}

bool ZqReplacedFile::Fail() {
  failure = std::strerror(errno);
  Discard();
  return false;
}

void ZqReplacedFile::Discard() {
  if (descriptor >= 0) {
    ::close(descriptor);
    descriptor = -1;
  }
  if (!temporaryPath.empty()) {
    ::unlink(temporaryPath.c_str());
    temporaryPath.clear();
  }
}
