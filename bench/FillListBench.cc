// Selection cost: by name is one look-up; by type and "all" walk the whole
// catalogue and take every particle's record. The baseline for the walks is
// plain code selecting the same particles from a plain array of structs in
// name order, each holding the particle's type and its record handle.

#include <string>
#include <vector>

#include "BenchSupport.hh"
#include "SyntheticCatalogue.hh"
#include "ZqParticleDefinition.hh"
#include "ZqParticlePropertyTable.hh"
#include "ZqParticleTable.hh"
#include "ZqSimplePPReporter.hh"

namespace {

void Select(benchmark::State& state, const char* option) {
  zqbench::UseSyntheticCatalogue(static_cast<std::size_t>(state.range(0)));
  ZqSimplePPReporter reporter;
  for (auto _ : state) {
    // Part of the timed work; it keeps an iteration from starting with the selection of the one
    // before.
    reporter.Clear();
    benchmark::DoNotOptimize(reporter.FillList(option));
  }
  state.counters["selected"] = static_cast<double>(reporter.GetRecordList().size());
  // Items are the particles in the catalogue, not the ones selected, so the rates of all variants
  // share one scale.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The type is a copy held in the struct, so the timed walk never touches a particle definition.
// The record pointer is not owned.
struct PlainParticle {
  std::string type;
  ZqParticlePropertyData* record;
};

// Called before the timed loop, so neither the catalogue walk nor the record look-ups count
// towards the baseline.
std::vector<PlainParticle> PlainArray() {
  std::vector<PlainParticle> particles;
  ZqParticlePropertyTable* records = ZqParticlePropertyTable::GetParticlePropertyTable();
  ZqParticleTable::Iterator* walk = ZqParticleTable::GetParticleTable()->GetIterator();
  walk->Reset();
  while (walk->Next()) {
    const ZqParticleDefinition* definition = walk->Value();
    particles.push_back({definition->GetParticleType(), records->GetParticleProperty(definition)});
  }
  return particles;
}

void Walk(benchmark::State& state, const char* option) {
  zqbench::UseSyntheticCatalogue(static_cast<std::size_t>(state.range(0)));
  const std::vector<PlainParticle> particles = PlainArray();
  const std::string wanted = option;
  // Decided once, so that selecting everything skips the string comparison for each particle.
  const bool all = wanted == "all";
  std::vector<ZqParticlePropertyData*> selected;
  for (auto _ : state) {
    // Clearing a vector keeps its capacity, so once the first iteration has grown it, later ones
    // copy pointers without allocating.
    selected.clear();
    for (const PlainParticle& particle : particles) {
      if (all || particle.type == wanted) selected.push_back(particle.record);
    }
    benchmark::DoNotOptimize(selected.data());
  }
  state.counters["selected"] = static_cast<double>(selected.size());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A registered variant is a plain function pointer and cannot carry an option, hence one small
// wrapper per option.
void ByName(benchmark::State& state) { Select(state, zqbench::kSyntheticParticleName); }
void ByType(benchmark::State& state) { Select(state, zqbench::kSyntheticParticleType); }
void All(benchmark::State& state) { Select(state, "all"); }
void WalkByType(benchmark::State& state) { Walk(state, zqbench::kSyntheticParticleType); }
void WalkAll(benchmark::State& state) { Walk(state, "all"); }

// The initialiser is run for its side effect: it registers the variants before main starts.
const bool registered = [] {
  zqbench::RegisterPerSize("FillList", {{"name", ByName},
                                        {"type", ByType},
                                        {"all", All},
                                        {"walk_type", WalkByType},
                                        {"walk_all", WalkAll}});
  return true;
}();

}  // namespace
