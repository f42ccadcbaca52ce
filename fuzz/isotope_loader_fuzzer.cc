// The magnetic moment data file loader, fed arbitrary bytes as the file.
// Every data line yields exactly one record, however broken it is, and the
// look-ups find what a walk over the records finds, on whatever was loaded
// and after records have been edited through their handles.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "ZqFuzzSupport.hh"
#include "ZqIsotopeMagneticMomentTable.hh"
#include "ZqIsotopeProperty.hh"

namespace {

const zqfuzz::ScratchDirectory& Scratch() {
  static const zqfuzz::ScratchDirectory scratch;
  return scratch;
}

// A data line is any line with at least one character whose first character
// is not "#"; the last line counts even without its line feed.
std::size_t CountDataLines(std::string_view text) {
  std::size_t count = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    if (!line.empty() && line.front() != '#') ++count;
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return count;
}

// The first record of the level as a walk over the records as they now stand
// finds it: the walk stops at the first record of a greater atomic number.
const ZqIsotopeProperty* Walk(const std::vector<ZqIsotopeProperty*>& records, int z, int a,
                              double energy) {
  for (const ZqIsotopeProperty* record : records) {
    if (record->GetAtomicNumber() > z) return nullptr;
    if (record->GetAtomicNumber() < z || record->GetAtomicMass() != a) continue;
    if (ZqIsotopeMagneticMomentTable::levelTolerance * record->GetEnergy() >=
        std::fabs(record->GetEnergy() - energy)) {
      return record;
    }
  }
  return nullptr;
}

// A look-up by each of the first records' own keys finds what the walk finds,
// GetIsotope and FindIsotope agree, and FindIsotope changes nothing in the
// record it is given.
void CheckLookUps(ZqIsotopeMagneticMomentTable& table) {
  const std::vector<ZqIsotopeProperty*>& records = table.GetRecordList();
  const std::size_t checked = records.size() < 64 ? records.size() : 64;
  for (std::size_t i = 0; i < checked; ++i) {
    ZqIsotopeProperty wanted = *records[i];
    const ZqIsotopeProperty before = wanted;
    const ZqIsotopeProperty* found =
        table.GetIsotope(wanted.GetAtomicNumber(), wanted.GetAtomicMass(), wanted.GetEnergy());
    ZQ_FUZZ_CHECK(found == Walk(records, wanted.GetAtomicNumber(), wanted.GetAtomicMass(),
                                wanted.GetEnergy()));
    ZQ_FUZZ_CHECK(table.FindIsotope(&wanted) == (found != nullptr));
    ZQ_FUZZ_CHECK(zqfuzz::SameValue(wanted.GetMagneticMoment(), before.GetMagneticMoment()));
    ZQ_FUZZ_CHECK(zqfuzz::SameValue(wanted.GetEnergy(), before.GetEnergy()));
    ZQ_FUZZ_CHECK(wanted.GetDoubledSpin() == before.GetDoubledSpin());
  }
}

// A caller edits records through their handles: the first records take the
// levels of the last ones, in reverse, and the look-ups must follow.
void EditAndCheckLookUps(ZqIsotopeMagneticMomentTable& table) {
  const std::vector<ZqIsotopeProperty*>& records = table.GetRecordList();
  const std::size_t edited = records.size() < 8 ? records.size() : 8;
  for (std::size_t i = 0; i < edited; ++i) {
    const ZqIsotopeProperty& from = *records[records.size() - 1 - i];
    ZqIsotopeProperty& to = *records[i];
    if (i % 2 == 0) {
      to.SetAtomicNumber(from.GetAtomicNumber());
      to.SetAtomicMass(from.GetAtomicMass());
      to.SetEnergy(from.GetEnergy());
    } else {
      to = ZqIsotopeProperty(from);
    }
  }
  CheckLookUps(table);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string path = (Scratch().path() / "moments.txt").string();
  ::setenv("ZQIONMAGNETICMOMENT", path.c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zqfuzz::WriteBytes(Scratch().path() / "moments.txt", data, size);
  zqfuzz::ConsoleCapture console;

  ZqIsotopeMagneticMomentTable table;
  const std::vector<ZqIsotopeProperty*>& records = table.GetRecordList();
  ZQ_FUZZ_CHECK(records.size() ==
                CountDataLines(std::string_view(reinterpret_cast<const char*>(data), size)));
  for (const ZqIsotopeProperty* record : records) ZQ_FUZZ_CHECK(record != nullptr);
  CheckLookUps(table);
  EditAndCheckLookUps(table);

  // A copy loads nothing and deleting it must leave the original's records.
  const ZqIsotopeMagneticMomentTable copy(table);
  ZQ_FUZZ_CHECK(copy.GetRecordList().empty());
  return 0;
}
