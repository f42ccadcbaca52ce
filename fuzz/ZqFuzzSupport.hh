#ifndef ZQ_FUZZ_SUPPORT_HH
#define ZQ_FUZZ_SUPPORT_HH

// What the fuzz targets share: a scratch directory for the files under test,
// a console that swallows what the library writes, and a check that stops the
// run with a message the fuzzer log shows next to the failing input.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "Zqcout.hh"

namespace zqfuzz {

[[noreturn]] inline void Fail(const char* what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, what);
  std::abort();
}

#define ZQ_FUZZ_CHECK(condition) \
  ((condition) ? static_cast<void>(0) : ::zqfuzz::Fail(#condition, __FILE__, __LINE__))

// One directory per fuzzing process, removed at exit. /dev/shm keeps the many
// small writes off the disk.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::error_code error;
    const std::filesystem::path shm = "/dev/shm";
    const std::filesystem::path parent =
        std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path();
    std::string pattern = (parent / "zqfuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) Fail("mkdtemp", __FILE__, __LINE__);
    root = pattern;
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& path() const { return root; }
  // The directory as a base-directory option, with its final "/".
  std::string option() const { return root.string() + "/"; }

 private:
  std::filesystem::path root;
};

inline void WriteBytes(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out.flush()) Fail("cannot write the input file", __FILE__, __LINE__);
}

// Everything written on Zqcout goes here while it lives.
class ConsoleCapture {
 public:
  ConsoleCapture() : previous(Zqcout.rdbuf(buffer.rdbuf())) {}
  ~ConsoleCapture() { Zqcout.rdbuf(previous); }
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;

  std::string Take() {
    std::string text = buffer.str();
    buffer.str({});
    return text;
  }

 private:
  std::ostringstream buffer;
  std::streambuf* previous;
};

// How many lines a reader sees in the text: a last line without its line
// feed counts too.
inline std::size_t CountLines(std::string_view text) {
  std::size_t lines = 0;
  for (const char c : text) lines += c == '\n' ? 1 : 0;
  return lines + (text.empty() || text.back() == '\n' ? 0 : 1);
}

// A reader's error "input:LINE: what", the input being named "input" and
// LINE one of its `lineCount` lines.
inline void CheckLineError(const std::string& error, std::size_t lineCount) {
  const std::string source = "input:";
  ZQ_FUZZ_CHECK(error.compare(0, source.size(), source) == 0);
  std::size_t position = source.size();
  std::size_t line = 0;
  while (position < error.size() && error[position] >= '0' && error[position] <= '9') {
    line = line * 10 + static_cast<std::size_t>(error[position++] - '0');
    ZQ_FUZZ_CHECK(line <= lineCount);
  }
  ZQ_FUZZ_CHECK(line >= 1);
  ZQ_FUZZ_CHECK(error.compare(position, 2, ": ") == 0 && error.size() > position + 2);
}

// Equal bit for bit, except that any two NaNs count as the same value.
inline bool SameValue(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace zqfuzz

#endif
