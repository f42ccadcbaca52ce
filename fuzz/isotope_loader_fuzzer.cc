// The magnetic moment data file loader, fed arbitrary bytes as the file.
// Every data line yields exactly one record, however broken it is, and the
// look-ups agree with one another on whatever was loaded.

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

// A look-up by a loaded record's own keys either finds nothing (an earlier
// record of greater atomic number stops the walk; a negative or NaN energy
// never matches) or finds a record of the same level within the tolerance.
void CheckLookUps(ZqIsotopeMagneticMomentTable& table) {
  const std::vector<ZqIsotopeProperty*>& records = table.GetRecordList();
  const std::size_t checked = records.size() < 64 ? records.size() : 64;
  for (std::size_t i = 0; i < checked; ++i) {
    ZqIsotopeProperty wanted = *records[i];
    const ZqIsotopeProperty before = wanted;
    const ZqIsotopeProperty* found =
        table.GetIsotope(wanted.GetAtomicNumber(), wanted.GetAtomicMass(), wanted.GetEnergy());
    ZQ_FUZZ_CHECK(table.FindIsotope(&wanted) == (found != nullptr));
    ZQ_FUZZ_CHECK(zqfuzz::SameValue(wanted.GetMagneticMoment(), before.GetMagneticMoment()));
    ZQ_FUZZ_CHECK(wanted.GetDoubledSpin() == before.GetDoubledSpin());
    if (found == nullptr) continue;
    ZQ_FUZZ_CHECK(found->GetAtomicNumber() == wanted.GetAtomicNumber());
    ZQ_FUZZ_CHECK(found->GetAtomicMass() == wanted.GetAtomicMass());
    ZQ_FUZZ_CHECK(ZqIsotopeMagneticMomentTable::levelTolerance * found->GetEnergy() >=
                  std::fabs(found->GetEnergy() - wanted.GetEnergy()));
  }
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

  // A copy loads nothing and deleting it must leave the original's records.
  const ZqIsotopeMagneticMomentTable copy(table);
  ZQ_FUZZ_CHECK(copy.GetRecordList().empty());
  return 0;
}
