// Resident memory per particle of the catalogue with its property records,
// decay tables and resolved daughters, at the largest benchmark size.
//
// Method: in a process of its own, the resident set just before the
// catalogue is built (VmRSS) is subtracted from the peak resident set after
// it (VmHWM), so the figure holds every page the catalogue made resident,
// freed or not, and no page of other benchmarks. The heap bytes in use
// (mallinfo2) are reported next to it, to tell the catalogue's own bytes
// from allocator and page overhead.

#include <malloc.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "BenchSupport.hh"
#include "SyntheticCatalogue.hh"
#include "ZqDecayTable.hh"
#include "ZqParticleTable.hh"
#include "ZqVDecayChannel.hh"

namespace {

// A field of /proc/self/status, in bytes.
double StatusBytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string name; status >> name;) {
    if (name == field + ":") {
      double kibibytes = 0;
      status >> kibibytes;
      return kibibytes * 1024;
    }
    status.ignore(1 << 20, '\n');
  }
  return 0;
}

double HeapBytesInUse() { return static_cast<double>(mallinfo2().uordblks); }

// The state every reporter leaves behind: each channel's daughters looked up.
void ResolveAllDaughters() {
  ZqParticleTable::Iterator* walk = ZqParticleTable::GetParticleTable()->GetIterator();
  walk->Reset();
  while (walk->Next()) {
    if (const ZqDecayTable* table = walk->Value()->GetDecayTable()) {
      for (int c = 0; c < table->GetChannelCount(); ++c) table->GetDecayChannel(c)->FillDaughters();
    }
  }
}

void CatalogueMemory(benchmark::State& state) {
  const auto particles = static_cast<std::size_t>(state.range(0));
  double resident = 0;
  double heap = 0;
  for (auto _ : state) {
    const double residentBefore = StatusBytes("VmRSS");
    const double heapBefore = HeapBytesInUse();
    zqbench::BuildSyntheticCatalogue(particles);
    ResolveAllDaughters();
    resident = StatusBytes("VmHWM") - residentBefore;
    heap = HeapBytesInUse() - heapBefore;
  }
  state.counters["particles"] = static_cast<double>(particles);
  state.counters["resident_bytes_per_particle"] = resident / static_cast<double>(particles);
  state.counters["heap_bytes_per_particle"] = heap / static_cast<double>(particles);
}

const bool registered = [] {
  const auto& sizes = zqbench::BenchmarkSizes();
  // Peak memory only grows, so the catalogue is built once, at one size.
  benchmark::RegisterBenchmark("CatalogueMemory/library", CatalogueMemory)
      ->Arg(*std::max_element(sizes.begin(), sizes.end()))
      ->Iterations(1)
      ->Repetitions(1)
      ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
