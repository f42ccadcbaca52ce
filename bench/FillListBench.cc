// Selection cost: by name is one look-up; by type and "all" walk the whole
// catalogue and ask the property table for every particle's record.

#include "BenchSupport.hh"
#include "SyntheticCatalogue.hh"
#include "ZqSimplePPReporter.hh"

namespace {

void Select(benchmark::State& state, const char* option) {
  zqbench::UseSyntheticCatalogue(static_cast<std::size_t>(state.range(0)));
  ZqSimplePPReporter reporter;
  for (auto _ : state) {
    reporter.Clear();
    benchmark::DoNotOptimize(reporter.FillList(option));
  }
  state.counters["selected"] = static_cast<double>(reporter.GetRecordList().size());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void ByName(benchmark::State& state) { Select(state, zqbench::kSyntheticParticleName); }
void ByType(benchmark::State& state) { Select(state, zqbench::kSyntheticParticleType); }
void All(benchmark::State& state) { Select(state, "all"); }

const bool registered = [] {
  zqbench::RegisterPerSize("FillList", {{"name", ByName}, {"type", ByType}, {"all", All}});
  return true;
}();

}  // namespace
