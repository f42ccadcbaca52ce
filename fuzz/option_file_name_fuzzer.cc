// The option token rule, the slash rule and the particle file name, fed an
// arbitrary option and particle name. Checked against a plain re-reading of
// the rules, and above all: no file name that the library agrees to form
// lies outside the base directory, and the text reporter, writing the file
// of a particle of that name into a base directory with links planted in it,
// writes nothing outside it.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "ZqFuzzSupport.hh"
#include "ZqParticleFiles.hh"
#include "ZqParticleTable.hh"
#include "ZqTextPPReporter.hh"

namespace {

bool IsDelimiter(char c) { return c == ' ' || c == '\t' || c == '\n'; }

std::vector<std::string> SplitOption(const std::string& option) {
  std::vector<std::string> tokens;
  std::string current;
  for (const char c : option) {
    if (!IsDelimiter(c)) {
      current += c;
    } else if (!current.empty()) {
      tokens.push_back(current);
      current.clear();
    }
  }
  if (!current.empty()) tokens.push_back(current);
  return tokens;
}

std::vector<std::string_view> Segments(std::string_view path) {
  std::vector<std::string_view> segments;
  for (std::size_t slash; (slash = path.find('/')) != std::string_view::npos;) {
    segments.push_back(path.substr(0, slash));
    path.remove_prefix(slash + 1);
  }
  segments.push_back(path);
  return segments;
}

// Whether the relative path, resolved by its text alone, ever climbs above
// the directory it starts from.
bool ClimbsOut(std::string_view relativePath) {
  long depth = 0;
  for (const std::string_view segment : Segments(relativePath)) {
    if (segment == "..") {
      if (--depth < 0) return true;
    } else if (!segment.empty() && segment != ".") {
      ++depth;
    }
  }
  return false;
}

// The names that must be refused: a ".." segment, a leading "/" with no base
// directory before it, or a NUL byte that would cut the path short.
bool MustBeRefused(const std::string& baseDirectory, const std::string& name) {
  if (name == "J/psi") return false;
  if (name.find('\0') != std::string::npos) return true;
  if (baseDirectory.empty() && !name.empty() && name.front() == '/') return true;
  for (const std::string_view segment : Segments(name)) {
    if (segment == "..") return true;
  }
  return false;
}

void CheckTokens(const std::string& option) {
  const std::vector<std::string> tokens = SplitOption(option);
  for (int index = 1; index <= 3; ++index) {
    const std::string expected =
        static_cast<std::size_t>(index) <= tokens.size() ? tokens[index - 1] : std::string();
    ZQ_FUZZ_CHECK(ZqParticleFiles::OptionToken(option, index) == expected);
  }

  const std::string base = ZqParticleFiles::BaseDirectory(option);
  if (tokens.empty()) {
    ZQ_FUZZ_CHECK(base.empty());
  } else if (tokens[0].back() == '/') {
    ZQ_FUZZ_CHECK(base == tokens[0]);
  } else {
    ZQ_FUZZ_CHECK(base == tokens[0] + "/");
  }
}

void CheckFileNames(const std::string& base, const std::string& name) {
  for (const std::string extension : {".txt", ".html"}) {
    const std::string fileName = ZqParticleFiles::FileName(name, extension);
    ZQ_FUZZ_CHECK(fileName == (name == "J/psi" ? "jpsi" : name) + extension);
    ZQ_FUZZ_CHECK(ZqParticleFiles::FilePath(base, name, extension) == base + fileName);

    const bool stays = ZqParticleFiles::StaysInBaseDirectory(base, name);
    ZQ_FUZZ_CHECK(stays == !MustBeRefused(base, name));
    if (stays) {
      ZQ_FUZZ_CHECK(!ClimbsOut(fileName));
      ZQ_FUZZ_CHECK(fileName.find('\0') == std::string::npos);
      ZQ_FUZZ_CHECK(!base.empty() || fileName.front() != '/');
    }
  }
}

namespace fs = std::filesystem;

// A base directory with links that lead inside it ("in" to its directory
// "real", "here" to itself) and out of it ("out" to a directory beside it,
// "up" to the directory above).
struct PlantedBase {
  zqfuzz::ScratchDirectory scratch;
  fs::path base = scratch.path() / "base";
  fs::path outside = scratch.path() / "outside";
  std::set<fs::path> planted;

  PlantedBase() {
    fs::create_directories(base / "real");
    fs::create_directories(outside);
    fs::create_directory_symlink("real", base / "in");
    fs::create_directory_symlink(".", base / "here");
    fs::create_directory_symlink("../outside", base / "out");
    fs::create_directory_symlink("..", base / "up");
    for (const auto& entry : fs::directory_iterator(base)) planted.insert(entry.path());
  }

  // Removes what a reporter wrote, keeping the planted entries.
  void Sweep() const {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(base)) {
      if (planted.count(entry.path()) == 0) fs::remove_all(entry.path(), ignored);
    }
    for (const auto& entry : fs::directory_iterator(base / "real")) {
      fs::remove_all(entry.path(), ignored);
    }
  }

  std::size_t EntriesBeside() const {
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(scratch.path())) {
      count += entry.path() == base || entry.path() == outside ? 0 : 1;
    }
    return count;
  }
};

void CheckWrittenInside(const std::string& name) {
  static const PlantedBase planted;
  ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  if (catalogue->Insert({.name = name, .encoding = 1, .type = "fuzzed"}) == nullptr) return;
  {
    ZqTextPPReporter reporter;
    reporter.FillList(name);
    reporter.Print(planted.base.string());
    if (!ZqParticleFiles::StaysInBaseDirectory(reporter.GetBaseDirectory(), name)) {
      ZQ_FUZZ_CHECK(reporter.GetUnwrittenFiles().size() == 1);
    }
  }
  catalogue->Remove(name);
  ZQ_FUZZ_CHECK(fs::is_empty(planted.outside));
  ZQ_FUZZ_CHECK(planted.EntriesBeside() == 0);
  planted.Sweep();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string option = input.ConsumeRandomLengthString();
  const std::string name = input.ConsumeRemainingBytesAsString();

  CheckTokens(option);
  CheckFileNames(ZqParticleFiles::BaseDirectory(option), name);
  // A base directory that the caller typed straight, without the slash rule,
  // must not open a way out either.
  CheckFileNames(ZqParticleFiles::OptionToken(option, 1), name);
  CheckWrittenInside(name);
  return 0;
}
