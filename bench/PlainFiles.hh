#ifndef ZQ_BENCH_PLAIN_FILES_HH
#define ZQ_BENCH_PLAIN_FILES_HH

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "BenchSupport.hh"
#include "ZqIsotopeProperty.hh"

// The baselines: the least that plain POSIX code does to write or read the
// same bytes as the library. They format nothing; they are what the file
// system allows.
namespace zqbench {

// How plain code writes the bytes of each file: one write() per line, as a
// stream flushed at every line end does, or one write() for the whole file.
enum class Writes { kPerLine, kPerFile };

// Where it writes them: straight into the file, opened with truncation, or
// as the library does, into a new file beside it that is then renamed over
// it, so that the file is replaced whole or not at all (after a look at what
// is at the file's place, so that a pipe or a device there is refused). In
// both cases the directory is held open and each file is named relative to
// it.
enum class Placement { kInPlace, kReplaceWhole };
inline constexpr const char* kTemporaryPrefix = ".new-";

void WritePlainFiles(const std::filesystem::path& directory, const std::vector<FileImage>& files,
                     Writes writes, Placement placement);

// Opens the file, reads it whole into `buffer` and splits it into tokens at
// white space; the number of tokens, 0 for a file that cannot be opened.
// `buffer` keeps its size between calls.
std::size_t ReadTokens(const char* path, std::string& buffer);

// Reads every named file of the directory as the library's reader does
// (opened relative to the directory held open, without following a link or
// blocking, its type asked of the open file, one read) and splits it into
// tokens; the tokens of all of them.
std::size_t ReadTokensOfFiles(const std::filesystem::path& directory,
                              const std::vector<std::string>& names, std::string& buffer);

// A pack of files in one file: for each, its name, a line feed, its size in
// decimal, a line feed and its bytes. ReadPack reads it with one read().
void WritePack(const std::string& path, const std::vector<FileImage>& files);
bool ReadPack(const char* path, std::vector<FileImage>& files);

// The same for a magnetic moment data file: comment and empty lines are
// passed over, and the tokens of each data line are kept in `tokens`.
std::size_t ReadDataLineTokens(const std::string& path, std::string& buffer,
                               std::vector<std::string_view>& tokens);

// As ReadDataLineTokens, and also what any loader of the file has to do
// beyond that: convert the five used tokens of each data line to numbers and
// allocate one isotope record per line, kept in `records`.
std::size_t ReadDataLineRecords(const std::string& path, std::string& buffer,
                                std::vector<std::unique_ptr<ZqIsotopeProperty>>& records);

// The plain array of structs that a nuclear level look-up could walk, and
// that walk: records in ascending atomic number, stopping at the first
// greater one, matching the mass number and the energy within a relative
// tolerance of the stored energy.
struct PlainLevel {
  int atomicNumber;
  int atomicMass;
  double energy;
};
const PlainLevel* WalkLevels(const std::vector<PlainLevel>& levels, int atomicNumber,
                             int atomicMass, double energy);

}  // namespace zqbench

#endif
