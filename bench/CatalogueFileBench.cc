// Loading a catalogue file of N particles with ZqCatalogueFile::Load against
// plain code that reads the same file and splits it into words; the file is
// the synthetic catalogue as Write gives it. The difference is what turning
// the words into particles, decay tables and property records costs.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "BenchSupport.hh"
#include "PlainFiles.hh"
#include "ZqCatalogueFile.hh"
#include "ZqParticleTable.hh"

namespace {

// The synthetic catalogue of that size as a file, written on first use.
const std::string& CatalogueFile(benchmark::State& state) {
  static std::map<std::int64_t, std::string> written;
  std::string& path = written[state.range(0)];
  if (path.empty()) {
    zqbench::UseSyntheticCatalogue(static_cast<std::size_t>(state.range(0)));
    const std::string candidate =
        (zqbench::FreshDirectory("catalogue-" + std::to_string(state.range(0))) / "synthetic.cat")
            .string();
    const ZqCatalogueFile::WriteResult result = ZqCatalogueFile::WriteFile(candidate);
    if (result.written) {
      path = candidate;
    } else {
      state.SkipWithError(("the catalogue could not be written: " + result.error).c_str());
    }
  }
  return path;
}

void Library(benchmark::State& state) {
  const std::string& path = CatalogueFile(state);
  if (path.empty()) return;
  ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  for (auto _ : state) {
    state.PauseTiming();
    catalogue->RemoveAll();
    state.ResumeTiming();
    const ZqCatalogueFile::LoadResult result = ZqCatalogueFile::Load(path);
    if (!result.loaded) {
      state.SkipWithError(("the catalogue did not load: " + result.error).c_str());
      break;
    }
  }
  // The other benchmarks build their own catalogue again.
  catalogue->RemoveAll();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void ReadSplit(benchmark::State& state) {
  const std::string& path = CatalogueFile(state);
  if (path.empty()) return;
  std::string buffer;
  std::vector<std::string_view> words;
  for (auto _ : state) {
    zqbench::ReadDataLineTokens(path, buffer, words);
    benchmark::DoNotOptimize(words.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

const bool registered = [] {
  zqbench::RegisterPerSize("CatalogueLoad", {{"library", Library}, {"read_split", ReadSplit}});
  return true;
}();

}  // namespace
