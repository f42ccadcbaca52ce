/*
 * Reads, writes and scans files with bare system calls, as the baselines that the library's own
 * work is timed against. Each reader opens a file and hands the descriptor to one shared routine,
 * which fills a buffer owned by the caller and returns how many of its bytes belong to this file;
 * the scanners then work in place on that range. The writers go the other way, from bytes held in
 * memory to one write per line or per file. A file that cannot be opened is passed over or yields
 * an empty result, and no error is printed or thrown.
 */
#include "PlainFiles.hh"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>
#include <system_error>

namespace zqbench {
namespace {

// Relative to the stored energy: a level at 2.0 matches requests from about 1.998 to 2.002, while
// a level at 0 matches only exactly 0.
constexpr double kLevelTolerance = 0.001;

// Compares characters directly, so the result depends neither on the locale nor on whether char is
// signed.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// write() may take fewer bytes than it was offered, so the rest is offered again. An error ends
// the loop without a report to the caller.
void WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written <= 0) return;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

void WriteLines(int fd, const std::string& bytes) {
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find('\n', start);
    // The line feed goes out with its own line, and a last line without one is still written:
    // "a\nbc" takes two writes, "a\n" and "bc".
    const std::size_t stop = end == std::string::npos ? bytes.size() : end + 1;
    WriteAll(fd, bytes.data() + start, stop - start);
    start = stop;
  }
}

// Reads what the descriptor gives into `buffer`, which keeps its size from
// one file to the next so that no file costs an allocation or a fill, and
// closes it; the bytes read, or -1 for no descriptor. One read() is enough
// for a file shorter than the buffer: a short read is the end of the file,
// as for the library's reader.
std::ptrdiff_t ReadAndClose(int fd, std::string& buffer) {
  if (fd < 0) return -1;
  if (buffer.size() < 65536) buffer.resize(65536);
  std::size_t used = 0;
  for (;;) {
    // A full buffer must grow before the next read(): with no room left, read() would return 0 and
    // look like the end of the file.
    if (used == buffer.size()) buffer.resize(2 * buffer.size());
    const std::size_t room = buffer.size() - used;
    const ssize_t got = ::read(fd, buffer.data() + used, room);
    if (got <= 0) break;
    used += static_cast<std::size_t>(got);
    // Saves the extra read() that would return 0. Only a file that exactly fills the room goes
    // round again.
    if (static_cast<std::size_t>(got) < room) break;
  }
  ::close(fd);
  // Callers must go by this count and not by buffer.size(), since bytes of an earlier, longer file
  // may still lie behind it.
  return static_cast<std::ptrdiff_t>(used);
}

std::ptrdiff_t ReadWhole(const char* path, std::string& buffer) {
  return ReadAndClose(::open(path, O_RDONLY | O_CLOEXEC), buffer);
}

// The directory that the files of one run go to or come from, held open so
// that each file is named relative to it, as the library does.
class OpenDirectory {
 public:
  // With O_PATH the descriptor cannot be read; it serves only as the base of the openat() family.
  // If the open fails, fd is -1 and opening a relative name against it fails too, so the files are
  // skipped one by one.
  explicit OpenDirectory(const std::filesystem::path& directory)
      : fd(::open(directory.c_str(), O_RDONLY | O_CLOEXEC | O_PATH | O_DIRECTORY)) {
    struct stat status {};
    if (fd >= 0) ::fstat(fd, &status);
  }
  ~OpenDirectory() {
    if (fd >= 0) ::close(fd);
  }
  // A copy would close the same descriptor a second time.
  OpenDirectory(const OpenDirectory&) = delete;
  OpenDirectory& operator=(const OpenDirectory&) = delete;
  const int fd;
};

std::size_t CountTokens(const char* position, const char* end) {
  std::size_t tokens = 0;
  bool inToken = false;
  for (; position < end; ++position) {
    const bool blank = IsBlank(*position);
    // Only the step from blank to non-blank counts, so runs of blanks add nothing: "ab  c\n" gives
    // 2.
    if (!blank && !inToken) ++tokens;
    inToken = !blank;
  }
  return tokens;
}

}  // namespace

void WritePlainFiles(const std::filesystem::path& directory, const std::vector<FileImage>& files,
                     Writes writes, Placement placement) {
  const OpenDirectory base(directory);
  std::string temporary;
  for (const FileImage& file : files) {
    const char* name = file.name.c_str();
    int fd = -1;
    if (placement == Placement::kReplaceWhole) {
      // What is at the file's place is looked at first, so that a pipe or a
      // device there is refused, not replaced.
      struct stat status {};
      // A symbolic link is judged as itself and so is skipped as well. When nothing is there the
      // call fails, and the file is created.
      if (::fstatat(base.fd, name, &status, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(status.st_mode)) {
        continue;
      }
      // "a.txt" is written as ".new-a.txt" in the same directory, which keeps the rename within
      // one file system, as renameat() requires.
      temporary.assign(kTemporaryPrefix).append(file.name);
      // O_EXCL refuses a temporary name that already exists; the file is then skipped and its
      // target left alone.
      fd = ::openat(base.fd, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    0666);
    } else {
      fd = ::openat(base.fd, name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    }
    if (fd < 0) continue;
    if (writes == Writes::kPerLine) {
      WriteLines(fd, file.bytes);
    } else {
      WriteAll(fd, file.bytes.data(), file.bytes.size());
    }
    ::close(fd);
    // Comes after the last write and the close, so until then the target's name still leads to the
    // old file.
    if (placement == Placement::kReplaceWhole) ::renameat(base.fd, temporary.c_str(), base.fd, name);
  }
}

std::size_t ReadTokens(const char* path, std::string& buffer) {
  const std::ptrdiff_t used = ReadWhole(path, buffer);
  return used < 0 ? 0 : CountTokens(buffer.data(), buffer.data() + used);
}

std::size_t ReadTokensOfFiles(const std::filesystem::path& directory,
                              const std::vector<std::string>& names, std::string& buffer) {
  const OpenDirectory base(directory);
  std::size_t tokens = 0;
  for (const std::string& name : names) {
    // Opened without following a link or waiting on a pipe, and read only
    // when it is a regular file, as the library's reader does.
    const int fd = ::openat(base.fd, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat status {};
    // Asking the open descriptor, not the name, ensures that the file checked is the file read.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
      ::close(fd);
      continue;
    }
    const std::ptrdiff_t used = ReadAndClose(fd, buffer);
    tokens += CountTokens(buffer.data(), buffer.data() + used);
  }
  return tokens;
}

void WritePack(const std::string& path, const std::vector<FileImage>& files) {
  std::string pack;
  for (const FileImage& file : files) {
    // The size lets the bytes contain line feeds, but a name must not. File "a" with bytes "1 2\n"
    // is packed as "a\n4\n1 2\n".
    pack.append(file.name).append("\n").append(std::to_string(file.bytes.size())).append("\n");
    pack.append(file.bytes);
  }
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return;
  WriteAll(fd, pack.data(), pack.size());
  ::close(fd);
}

// Appends to `files` without clearing it, and on false leaves there the entries read before the
// bad one. An empty pack is valid and adds nothing.
bool ReadPack(const char* path, std::vector<FileImage>& files) {
  std::string buffer;
  const std::ptrdiff_t used = ReadWhole(path, buffer);
  if (used < 0) return false;
  const std::string_view pack(buffer.data(), static_cast<std::size_t>(used));
  std::size_t position = 0;
  while (position < pack.size()) {
    const std::size_t nameEnd = pack.find('\n', position);
    if (nameEnd == std::string_view::npos) return false;
    std::size_t size = 0;
    const auto [sizeEnd, error] = std::from_chars(pack.data() + nameEnd + 1, pack.data() + pack.size(), size);
    // A size that runs up to the very end has no separator after it, so the pack is cut short.
    if (error != std::errc() || sizeEnd == pack.data() + pack.size()) return false;
    const std::size_t start = static_cast<std::size_t>(sizeEnd - pack.data()) + 1;
    if (start + size > pack.size()) return false;
    files.push_back({std::string(pack.substr(position, nameEnd - position)),
                     std::string(pack.substr(start, size))});
    position = start + size;
  }
  return true;
}

std::size_t ReadDataLineTokens(const std::string& path, std::string& buffer,
                               std::vector<std::string_view>& tokens) {
  // The tokens are views into `buffer`, so the old ones go before it is overwritten; the new ones
  // hold only until the buffer next changes.
  tokens.clear();
  const std::ptrdiff_t used = ReadWhole(path.c_str(), buffer);
  if (used < 0) return 0;
  std::size_t lines = 0;
  const char* position = buffer.data();
  const char* const end = position + used;
  while (position < end) {
    const char* lineEnd = static_cast<const char*>(
        std::memchr(position, '\n', static_cast<std::size_t>(end - position)));
    if (!lineEnd) lineEnd = end;
    // Only the first character is tested: a line of blanks counts as a data line, though it yields
    // no tokens.
    if (lineEnd != position && *position != '#') {
      ++lines;
      const char* token = position;
      while (token < lineEnd) {
        while (token < lineEnd && IsBlank(*token)) ++token;
        const char* tokenEnd = token;
        while (tokenEnd < lineEnd && !IsBlank(*tokenEnd)) ++tokenEnd;
        if (tokenEnd > token)
          tokens.emplace_back(token, static_cast<std::size_t>(tokenEnd - token));
        token = tokenEnd;
      }
    }
    // Without a final line feed this lands one past `end`, hence the loop tests with < and not !=.
    position = lineEnd + 1;
  }
  return lines;
}

std::size_t ReadDataLineRecords(const std::string& path, std::string& buffer,
                                std::vector<std::unique_ptr<ZqIsotopeProperty>>& records) {
  records.clear();
  const std::ptrdiff_t used = ReadWhole(path.c_str(), buffer);
  if (used < 0) return 0;
  const char* position = buffer.data();
  const char* const end = position + used;
  while (position < end) {
    const char* lineEnd = static_cast<const char*>(
        std::memchr(position, '\n', static_cast<std::size_t>(end - position)));
    if (!lineEnd) lineEnd = end;
    if (lineEnd != position && *position != '#') {
      std::string_view fields[8];
      int count = 0;
      // Stops after eight fields; whatever follows on the line is ignored.
      for (const char* token = position; token < lineEnd && count < 8;) {
        while (token < lineEnd && IsBlank(*token)) ++token;
        const char* tokenEnd = token;
        while (tokenEnd < lineEnd && !IsBlank(*tokenEnd)) ++tokenEnd;
        if (tokenEnd > token) fields[count++] = {token, static_cast<std::size_t>(tokenEnd - token)};
        token = tokenEnd;
      }
      // These zeros stand for any field that is missing or does not convert, because from_chars
      // then leaves its target untouched.
      int z = 0, a = 0, spin = 0;
      double energy = 0, moment = 0;
      std::from_chars(fields[0].data(), fields[0].data() + fields[0].size(), z);
      std::from_chars(fields[2].data(), fields[2].data() + fields[2].size(), a);
      std::from_chars(fields[3].data(), fields[3].data() + fields[3].size(), energy);
      std::from_chars(fields[6].data(), fields[6].data() + fields[6].size(), spin);
      std::from_chars(fields[7].data(), fields[7].data() + fields[7].size(), moment);
      auto record = std::make_unique<ZqIsotopeProperty>();
      record->SetAtomicNumber(z);
      record->SetAtomicMass(a);
      record->SetEnergy(energy);
      record->SetDoubledSpin(spin);
      record->SetMagneticMoment(moment);
      records.push_back(std::move(record));
    }
    position = lineEnd + 1;
  }
  return records.size();
}

// The result points into `levels` and holds only while that vector is unchanged. If several levels
// lie within the tolerance, the first one wins.
const PlainLevel* WalkLevels(const std::vector<PlainLevel>& levels, int atomicNumber,
                             int atomicMass, double energy) {
  for (const PlainLevel& level : levels) {
    // Relies on ascending atomic number; in an unsorted array this would end the walk before a
    // later match.
    if (level.atomicNumber > atomicNumber) return nullptr;
    if (level.atomicNumber < atomicNumber || level.atomicMass != atomicMass) continue;
    if (kLevelTolerance * level.energy >= std::fabs(level.energy - energy)) return &level;
  }
  return nullptr;
}

}  // namespace zqbench
