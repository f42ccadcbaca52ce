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

// Writes every file with one write() per line, as a stream that is flushed
// at every line end does.
void WriteEveryLine(const std::filesystem::path& directory, const std::vector<FileImage>& files);

// Writes every file with a single write(): the floor for these bytes.
void WriteEveryFile(const std::filesystem::path& directory, const std::vector<FileImage>& files);

// Opens the file, reads it whole into `buffer` and splits it into tokens at
// white space; the number of tokens, 0 for a file that cannot be opened.
std::size_t ReadTokens(const std::string& path, std::string& buffer);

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
