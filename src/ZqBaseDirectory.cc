/*
 * Holds a base directory open and finds each file's place relative to that descriptor. Open()
 * records the descriptor with its device and inode, or the error that later Locate calls report.
 * LocatePlaceName() then walks a name's directories one openat() at a time and leaves in the Place
 * an open directory plus the last name segment. A directory reached through a link must pass
 * IsInside(), which climbs parents until it meets the recorded device and inode. An InUse object
 * brackets this work, and nested ones share the outermost opening.
 */
#include "ZqBaseDirectory.hh"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <system_error>

#include "ZqParticleFiles.hh"

namespace {

// Descriptors that only name a place: they need no read permission, and a
// program the host starts never inherits them.
constexpr int directoryFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

// Far deeper than any real tree; bounds the climb of a directory that the
// file system makes look endless.
constexpr int deepestClimb = 4096;

// Device and inode together identify a directory, however many paths lead to it.
bool SameDirectory(const struct stat& status, dev_t device, ino_t inode) {
  return status.st_dev == device && status.st_ino == inode;
}

}  // namespace

ZqBaseDirectory::Place::~Place() { Reset(); }

// Only a directory the place opened itself is closed; the base directory's descriptor may sit here
// too, and closing it would break every later lookup.
void ZqBaseDirectory::Place::Reset() {
  if (ownsDirectory) ::close(directory);
  directory = -1;
  ownsDirectory = false;
}

ZqBaseDirectory::InUse::InUse(ZqBaseDirectory& directory, const ZqString& baseDirectory)
    : directory(directory), opened(!directory.IsOpen()) {
  // Open() marks the directory as opened even when it fails, so a nested InUse neither retries nor
  // closes it.
  if (opened) directory.Open(baseDirectory);
}

ZqBaseDirectory::InUse::~InUse() {
  if (opened) directory.Close();
}

ZqBaseDirectory::~ZqBaseDirectory() { Close(); }

void ZqBaseDirectory::Open(const ZqString& baseDirectory) {
  Close();
  path = baseDirectory;
  opened = true;
  // The system call stops at the first NUL and would open a shorter, different path.
  if (path.find('\0') != ZqString::npos) {
    openError = ENOENT;
    return;
  }
  descriptor = ::open(path.empty() ? "." : path.c_str(), directoryFlags);
  if (descriptor < 0) {
    openError = errno;
    return;
  }
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) {
    // errno is saved before close(), which may overwrite it.
    openError = errno;
    ::close(descriptor);
    descriptor = -1;
    return;
  }
  device = status.st_dev;
  inode = status.st_ino;
}

void ZqBaseDirectory::Close() {
  if (descriptor >= 0) ::close(descriptor);
  descriptor = -1;
  openError = 0;
  opened = false;
}

ZqString ZqBaseDirectory::ErrorText(int error) { return std::generic_category().message(error); }

bool ZqBaseDirectory::LocateParticleFile(const ZqString& particleName, const char* extension,
                                         Place& place, ZqString& reason) const {
  // A false result from either check leaves the place untouched, so callers use it only after
  // true.
  if (particleName.find('\0') != ZqString::npos) {
    reason = unsafeName;
    return false;
  }
  if (!ZqParticleFiles::StaysInBaseDirectory(path, particleName)) {
    reason = outsideTheBaseDirectory;
    return false;
  }
  // The name is composed where the place keeps it, so that a place used for
  // one file after another costs no allocation.
  place.name.clear();
  ZqParticleFiles::AppendFileName(place.name, particleName, extension);
  return LocatePlaceName(place, reason);
}

bool ZqBaseDirectory::Locate(const ZqString& fileName, Place& place, ZqString& reason) const {
  place.name.assign(fileName);
  return LocatePlaceName(place, reason);
}

bool ZqBaseDirectory::LocatePlaceName(Place& place, ZqString& reason) const {
  place.Reset();
  if (descriptor < 0) {
    // EBADF stands in when no opening was attempted or the directory was closed again.
    reason = ErrorText(openError != 0 ? openError : EBADF);
    return false;
  }
  if (place.name.find('\0') != ZqString::npos) {
    reason = unsafeName;
    return false;
  }
  // The walk starts on the borrowed base descriptor, with ownsDirectory still false after Reset().
  // For "a/b/c.html" it enters "a", then "b", and stops with "c.html" left over.
  place.directory = descriptor;
  std::string_view rest = place.name;
  ZqString segment;
  for (auto slash = rest.find('/'); slash != std::string_view::npos; slash = rest.find('/')) {
    segment.assign(rest.substr(0, slash));
    rest.remove_prefix(slash + 1);
    // A doubled slash, as in "a//b", gives an empty segment and stays in the same directory.
    if (segment.empty()) continue;
    int next = ::openat(place.directory, segment.c_str(), directoryFlags | O_NOFOLLOW);
    if (next < 0) {
      const int error = errno;
      struct stat status {};
      // ENOTDIR also comes from an ordinary file, so fstatat() must confirm a link before the
      // segment is opened again with links followed.
      const bool link =
          (error == ENOTDIR || error == ELOOP) &&
          ::fstatat(place.directory, segment.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
          S_ISLNK(status.st_mode);
      if (!link) {
        reason = ErrorText(error);
        place.Reset();
        return false;
      }
      next = ::openat(place.directory, segment.c_str(), directoryFlags);
      if (next < 0) {
        reason = ErrorText(errno);
        place.Reset();
        return false;
      }
      // The check runs on the descriptor just opened, so changing the link afterwards cannot
      // change what was checked.
      if (!IsInside(next)) {
        ::close(next);
        reason = outsideTheBaseDirectory;
        place.Reset();
        return false;
      }
    }
    // The parent is released only now, because openat() needed it to reach the next directory.
    place.Reset();
    place.directory = next;
    place.ownsDirectory = true;
  }
  // The view points into place.name, so the name must stay unchanged until this offset is taken: 4
  // for "a/b/c.html".
  place.name.erase(0, static_cast<std::size_t>(rest.data() - place.name.data()));
  return true;
}

// Climbs from the directory towards the root of the file system; it lies
// inside the base directory when the climb meets it.
bool ZqBaseDirectory::IsInside(int directory) const {
  int current = directory;
  bool ownsCurrent = false;
  // The answer stays false on each failure and when the climb runs out of steps.
  bool inside = false;
  for (int step = 0; step < deepestClimb; ++step) {
    struct stat status {};
    if (::fstat(current, &status) != 0) break;
    if (SameDirectory(status, device, inode)) {
      inside = true;
      break;
    }
    const int parent = ::openat(current, "..", directoryFlags);
    if (parent < 0) break;
    struct stat parentStatus {};
    // At the root, ".." leads back to the same directory, which ends the climb.
    const bool atRoot = ::fstat(parent, &parentStatus) != 0 ||
                        SameDirectory(parentStatus, status.st_dev, status.st_ino);
    // The first descriptor belongs to the caller; only parents opened here are closed.
    if (ownsCurrent) ::close(current);
    current = parent;
    ownsCurrent = true;
    if (atRoot) break;
  }
  if (ownsCurrent) ::close(current);
  return inside;
}
