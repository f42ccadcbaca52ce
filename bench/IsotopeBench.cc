// The isotope table: loading the measured 2050-line data file and synthetic
// ones against plain code that reads and splits the same file (and, to show
// where the rest goes, that also converts the numbers and allocates the
// records), and look-ups
// of hits and misses at low and high atomic number against a walk over a
// plain array of structs.

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "BenchSupport.hh"
#include "PlainFiles.hh"
#include "SyntheticCatalogue.hh"
#include "ZqIsotopeMagneticMomentTable.hh"

namespace {

// A data file for the benchmarks: the measured one, or a synthetic one of
// `lines` data lines. Empty when the measured one is not there.
struct DataFile {
  std::string label;  // "real" or the line count
  std::size_t lines;  // 0 for the measured file
};

std::string PathOf(const DataFile& data) {
  if (data.lines == 0)
    return zqbench::ReferenceData("nuclear-moments/magnetic_moments.txt").string();
  static std::map<std::size_t, std::string> written;
  auto& path = written[data.lines];
  if (path.empty()) {
    path = (zqbench::FreshDirectory("moments-" + data.label) / "moments.txt").string();
    zqbench::WriteSyntheticMomentsFile(path, data.lines);
  }
  return path;
}

std::unique_ptr<ZqIsotopeMagneticMomentTable> LoadTable(const std::string& path) {
  setenv("ZQIONMAGNETICMOMENT", path.c_str(), 1);
  return std::make_unique<ZqIsotopeMagneticMomentTable>();
}

// One table per data file, loaded on first use and kept for the look-ups.
const ZqIsotopeMagneticMomentTable* LoadedTable(const std::string& path) {
  static std::map<std::string, std::unique_ptr<ZqIsotopeMagneticMomentTable>> tables;
  auto& table = tables[path];
  if (!table) table = LoadTable(path);
  return table.get();
}

// Returns the path, or reports why the benchmark cannot run.
std::string UsablePath(benchmark::State& state, const DataFile& data) {
  std::string path = PathOf(data);
  if (path.empty()) {
    state.SkipWithError("reference data folder " ZQ_SHARED_DATA_DIR " is not there");
  } else if (LoadedTable(path)->GetRecordList().empty()) {
    state.SkipWithError("the isotope table loaded no record");
    path.clear();
  }
  return path;
}

void LoadLibrary(benchmark::State& state, const DataFile& data) {
  const std::string path = UsablePath(state, data);
  if (path.empty()) return;
  std::size_t records = 0;
  for (auto _ : state) {
    auto table = LoadTable(path);
    records = table->GetRecordList().size();
    // Deleting the records is the destructor's work, not the loading's.
    state.PauseTiming();
    table.reset();
    state.ResumeTiming();
  }
  state.counters["lines"] = static_cast<double>(records);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(records));
}

void LoadReadSplit(benchmark::State& state, const DataFile& data) {
  const std::string path = UsablePath(state, data);
  if (path.empty()) return;
  std::string buffer;
  std::vector<std::string_view> tokens;
  std::size_t lines = 0;
  for (auto _ : state) {
    lines = zqbench::ReadDataLineTokens(path, buffer, tokens);
    benchmark::DoNotOptimize(tokens.data());
  }
  state.counters["lines"] = static_cast<double>(lines);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines));
}

void LoadReadConvert(benchmark::State& state, const DataFile& data) {
  const std::string path = UsablePath(state, data);
  if (path.empty()) return;
  std::string buffer;
  std::vector<std::unique_ptr<ZqIsotopeProperty>> records;
  for (auto _ : state) {
    zqbench::ReadDataLineRecords(path, buffer, records);
    benchmark::DoNotOptimize(records.data());
    state.PauseTiming();
    records.clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(records.size()));
}

// The level a look-up asks for: a record's own keys for a hit, a mass number
// that no isotope has for a miss. Low Z is the first element of the file, so
// the walk stops early; high Z is the last, so it walks the whole table.
struct Query {
  int atomicNumber;
  int atomicMass;
  double energy;
};

enum class Case { kHitLowZ, kMissLowZ, kHitHighZ, kMissHighZ };

Query QueryFor(const ZqIsotopeMagneticMomentTable& table, Case which) {
  constexpr int kNoSuchMass = 999;
  const auto& records = table.GetRecordList();
  const ZqIsotopeProperty* low = records.front();
  for (const ZqIsotopeProperty* record : records) {
    if (record->GetAtomicNumber() >= 1) {
      low = record;
      break;
    }
  }
  const ZqIsotopeProperty* high = records.back();
  switch (which) {
    case Case::kHitLowZ:
      return {low->GetAtomicNumber(), low->GetAtomicMass(), low->GetEnergy()};
    case Case::kMissLowZ:
      return {low->GetAtomicNumber(), kNoSuchMass, 0.0};
    case Case::kHitHighZ:
      return {high->GetAtomicNumber(), high->GetAtomicMass(), high->GetEnergy()};
    case Case::kMissHighZ:
      return {high->GetAtomicNumber(), kNoSuchMass, 0.0};
  }
  return {};
}

enum class Lookup { kGetIsotope, kFindIsotope, kPlainWalk };

void Look(benchmark::State& state, const DataFile& data, Case which, Lookup how) {
  const std::string path = UsablePath(state, data);
  if (path.empty()) return;
  // GetIsotope and FindIsotope are not const, but neither changes the table.
  auto* table = const_cast<ZqIsotopeMagneticMomentTable*>(LoadedTable(path));
  const Query query = QueryFor(*table, which);
  const bool wantHit = which == Case::kHitLowZ || which == Case::kHitHighZ;
  bool found = false;
  switch (how) {
    case Lookup::kGetIsotope:
      for (auto _ : state) {
        found = table->GetIsotope(query.atomicNumber, query.atomicMass, query.energy) != nullptr;
        benchmark::DoNotOptimize(found);
      }
      break;
    case Lookup::kFindIsotope: {
      ZqIsotopeProperty probe;
      probe.SetAtomicNumber(query.atomicNumber);
      probe.SetAtomicMass(query.atomicMass);
      probe.SetEnergy(query.energy);
      for (auto _ : state) {
        found = table->FindIsotope(&probe);
        benchmark::DoNotOptimize(found);
      }
      break;
    }
    case Lookup::kPlainWalk: {
      std::vector<zqbench::PlainLevel> levels;
      for (const ZqIsotopeProperty* record : table->GetRecordList()) {
        levels.push_back({record->GetAtomicNumber(), record->GetAtomicMass(), record->GetEnergy()});
      }
      for (auto _ : state) {
        found = zqbench::WalkLevels(levels, query.atomicNumber, query.atomicMass, query.energy) !=
                nullptr;
        benchmark::DoNotOptimize(found);
      }
      break;
    }
  }
  if (found != wantHit)
    state.SkipWithError(wantHit ? "the hit was not found" : "the miss was found");
}

const bool registered = [] {
  std::vector<DataFile> files{{"real", 0}};
  for (std::int64_t size : zqbench::BenchmarkSizes()) {
    files.push_back({std::to_string(size), static_cast<std::size_t>(size)});
  }
  for (const DataFile& data : files) {
    const std::string tail = "/" + data.label;
    benchmark::RegisterBenchmark(("IsotopeLoad/library" + tail).c_str(),
                                 [data](benchmark::State& state) { LoadLibrary(state, data); });
    benchmark::RegisterBenchmark(("IsotopeLoad/read_split" + tail).c_str(),
                                 [data](benchmark::State& state) { LoadReadSplit(state, data); });
    benchmark::RegisterBenchmark(("IsotopeLoad/read_convert" + tail).c_str(),
                                 [data](benchmark::State& state) { LoadReadConvert(state, data); });
    const std::pair<const char*, Case> cases[] = {{"GetHitLowZ", Case::kHitLowZ},
                                                  {"GetMissLowZ", Case::kMissLowZ},
                                                  {"GetHitHighZ", Case::kHitHighZ},
                                                  {"GetMissHighZ", Case::kMissHighZ}};
    const std::pair<const char*, Lookup> lookups[] = {{"library", Lookup::kGetIsotope},
                                                      {"find_isotope", Lookup::kFindIsotope},
                                                      {"walk", Lookup::kPlainWalk}};
    for (const auto& [caseName, which] : cases) {
      for (const auto& [lookupName, how] : lookups) {
        benchmark::RegisterBenchmark(
            (std::string("Isotope") + caseName + "/" + lookupName + tail).c_str(),
            [data, which = which, how = how](benchmark::State& state) {
              Look(state, data, which, how);
            });
      }
    }
  }
  return true;
}();

}  // namespace
