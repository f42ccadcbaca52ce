#include "PlainFiles.hh"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace zqbench {
namespace {

constexpr double kLevelTolerance = 0.001;

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

void WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written <= 0) return;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

template <typename WriteFile>
void WriteFiles(const std::filesystem::path& directory, const std::vector<FileImage>& files,
                WriteFile writeFile) {
  std::string path = directory.string() + "/";
  const std::size_t directoryLength = path.size();
  for (const FileImage& file : files) {
    path.resize(directoryLength);
    path += file.name;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) continue;
    writeFile(fd, file.bytes);
    ::close(fd);
  }
}

bool ReadWhole(const std::string& path, std::string& buffer) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  buffer.clear();
  std::size_t used = 0;
  for (;;) {
    if (buffer.size() < used + 4096)
      buffer.resize(std::max<std::size_t>(2 * buffer.size(), used + 65536));
    const ssize_t got = ::read(fd, buffer.data() + used, buffer.size() - used);
    if (got <= 0) break;
    used += static_cast<std::size_t>(got);
  }
  ::close(fd);
  buffer.resize(used);
  return true;
}

}  // namespace

void WriteEveryLine(const std::filesystem::path& directory, const std::vector<FileImage>& files) {
  WriteFiles(directory, files, [](int fd, const std::string& bytes) {
    std::size_t start = 0;
    while (start < bytes.size()) {
      const std::size_t end = bytes.find('\n', start);
      const std::size_t stop = end == std::string::npos ? bytes.size() : end + 1;
      WriteAll(fd, bytes.data() + start, stop - start);
      start = stop;
    }
  });
}

void WriteEveryFile(const std::filesystem::path& directory, const std::vector<FileImage>& files) {
  WriteFiles(directory, files,
             [](int fd, const std::string& bytes) { WriteAll(fd, bytes.data(), bytes.size()); });
}

std::size_t ReadTokens(const std::string& path, std::string& buffer) {
  if (!ReadWhole(path, buffer)) return 0;
  std::size_t tokens = 0;
  bool inToken = false;
  for (char c : buffer) {
    const bool blank = IsBlank(c);
    if (!blank && !inToken) ++tokens;
    inToken = !blank;
  }
  return tokens;
}

std::size_t ReadDataLineTokens(const std::string& path, std::string& buffer,
                               std::vector<std::string_view>& tokens) {
  tokens.clear();
  if (!ReadWhole(path, buffer)) return 0;
  std::size_t lines = 0;
  const char* position = buffer.data();
  const char* const end = position + buffer.size();
  while (position < end) {
    const char* lineEnd = static_cast<const char*>(
        std::memchr(position, '\n', static_cast<std::size_t>(end - position)));
    if (!lineEnd) lineEnd = end;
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
    position = lineEnd + 1;
  }
  return lines;
}

std::size_t ReadDataLineRecords(const std::string& path, std::string& buffer,
                                std::vector<std::unique_ptr<ZqIsotopeProperty>>& records) {
  records.clear();
  if (!ReadWhole(path, buffer)) return 0;
  const char* position = buffer.data();
  const char* const end = position + buffer.size();
  while (position < end) {
    const char* lineEnd = static_cast<const char*>(
        std::memchr(position, '\n', static_cast<std::size_t>(end - position)));
    if (!lineEnd) lineEnd = end;
    if (lineEnd != position && *position != '#') {
      std::string_view fields[8];
      int count = 0;
      for (const char* token = position; token < lineEnd && count < 8;) {
        while (token < lineEnd && IsBlank(*token)) ++token;
        const char* tokenEnd = token;
        while (tokenEnd < lineEnd && !IsBlank(*tokenEnd)) ++tokenEnd;
        if (tokenEnd > token) fields[count++] = {token, static_cast<std::size_t>(tokenEnd - token)};
        token = tokenEnd;
      }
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

const PlainLevel* WalkLevels(const std::vector<PlainLevel>& levels, int atomicNumber,
                             int atomicMass, double energy) {
  for (const PlainLevel& level : levels) {
    if (level.atomicNumber > atomicNumber) return nullptr;
    if (level.atomicNumber < atomicNumber || level.atomicMass != atomicMass) continue;
    if (kLevelTolerance * level.energy >= std::fabs(level.energy - energy)) return &level;
  }
  return nullptr;
}

}  // namespace zqbench
