// Reading the LHCb experiment's EvtGen decay file with ZqDecayFile::Read,
// resolved against the built-in particle set, against plain code that reads
// the same file and splits its lines into words. The difference is what
// taking the statements, mapping the names and conjugating costs.

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "BenchSupport.hh"
#include "PlainFiles.hh"
#include "ZqCatalogueMarks.hh"
#include "ZqDecayFile.hh"
#include "ZqParticleTable.hh"
#include "ZqStandardParticleSet.hh"

namespace {

const std::string path = ZQ_SHARED_DATA_DIR "/decays/DECAY_LHCB.DEC";

bool Usable(benchmark::State& state) {
  std::error_code ignored;
  if (std::filesystem::is_regular_file(path, ignored)) return true;
  state.SkipWithError(("the decay file " + path + " is not there").c_str());
  return false;
}

void Library(benchmark::State& state) {
  if (!Usable(state)) return;
  ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  catalogue->RemoveAll();
  ZqStandardParticleSet::Insert();
  std::size_t tables = 0;
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    const ZqDecayFile::ReadResult result = ZqDecayFile::Read(in, path);
    if (!result.read) {
      state.SkipWithError(("the decay file did not read: " + result.error).c_str());
      break;
    }
    tables = result.tables.size();
  }
  // The other benchmarks build their own catalogue again.
  catalogue->RemoveAll();
  ZqCatalogueMarks::GetMarks().Clear();
  state.counters["tables"] = static_cast<double>(tables);
}

void ReadSplit(benchmark::State& state) {
  if (!Usable(state)) return;
  std::string buffer;
  std::vector<std::string_view> words;
  for (auto _ : state) {
    zqbench::ReadDataLineTokens(path, buffer, words);
    benchmark::DoNotOptimize(words.data());
  }
}

const bool registered = [] {
  benchmark::RegisterBenchmark("DecayFileRead/library/real", Library);
  benchmark::RegisterBenchmark("DecayFileRead/read_split/real", ReadSplit);
  return true;
}();

}  // namespace
