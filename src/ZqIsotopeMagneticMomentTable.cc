#include "ZqIsotopeMagneticMomentTable.hh"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "ZqException.hh"
#include "ZqNumberText.hh"
#include "ZqParticleTable.hh"
#include "Zqcout.hh"

const double ZqIsotopeMagneticMomentTable::levelTolerance = 0.001;
const double ZqIsotopeMagneticMomentTable::nuclearMagneton = 3.1524512340455254e-11;

namespace {

constexpr const char* constructorPrefix =
    "ZqIsotopeMagneticMomentTable::ZqIsotopeMagneticMomentTable():  ";

// The fields of one data line. Reading stops at the first token that is
// missing or is not of its form; whatever has not been read by then stays 0.
// The symbol and the half-life are never interpreted, so they only have to be
// there: a slip in the half-life column (measured tables carry such slips)
// must not cost the line its spin and moment.
struct DataLine {
  int atomicNumber = 0;
  int atomicMass = 0;
  double energy = 0.0;
  int doubledSpin = 0;
  double moment = 0.0;

  explicit DataLine(std::string_view line) {
    // Split in place: a string stream per line costs its locale set-up on
    // every line and made loading several times slower than reading the
    // file.
    std::string_view word;
    const auto next = [&line, &word]() {
      std::size_t start = 0;
      while (start < line.size() && ZqNumberText::IsBlank(line[start])) ++start;
      if (start == line.size()) return false;
      std::size_t end = start;
      while (end < line.size() && !ZqNumberText::IsBlank(line[end])) ++end;
      word = line.substr(start, end - start);
      line.remove_prefix(end);
      return true;
    };
    const auto integer = [&]() { return next() ? ZqNumberText::ReadInteger(word) : std::nullopt; };
    const auto real = [&]() { return next() ? ZqNumberText::ReadReal(word) : std::nullopt; };

    const std::optional<int> z = integer();
    if (!z) return;
    atomicNumber = *z;
    if (!next()) return;  // element symbol
    const std::optional<int> a = integer();
    if (!a) return;
    atomicMass = *a;
    const std::optional<double> e = real();
    if (!e) return;
    energy = *e;
    if (!next()) return;  // half-life value
    if (!next()) return;  // half-life unit
    const std::optional<int> spin = integer();
    if (!spin) return;
    doubledSpin = *spin;
    const std::optional<double> mu = real();
    if (!mu) return;
    moment = *mu;
  }
};

bool CatalogueVerboseAbove(int level) {
  return ZqParticleTable::GetParticleTable()->GetVerboseLevel() > level;
}

}  // namespace

ZqIsotopeMagneticMomentTable::ZqIsotopeMagneticMomentTable() : ZqVIsotopeTable("MagneticMoment") {
  Load();
}

ZqIsotopeMagneticMomentTable::ZqIsotopeMagneticMomentTable(
    const ZqIsotopeMagneticMomentTable& other)
    : ZqVIsotopeTable(other) {}

// Records are owned by the table that loaded them, so there is nothing that
// could be taken over from another table without deleting records twice.
ZqIsotopeMagneticMomentTable& ZqIsotopeMagneticMomentTable::operator=(
    const ZqIsotopeMagneticMomentTable&) {
  return *this;
}

ZqIsotopeMagneticMomentTable::~ZqIsotopeMagneticMomentTable() {
  for (ZqIsotopeProperty* record : recordList) delete record;
  recordList.clear();
  levelKeys.clear();
}

void ZqIsotopeMagneticMomentTable::Load() {
  const char* const path = std::getenv("ZQIONMAGNETICMOMENT");
  if (path == nullptr) {
    if (CatalogueVerboseAbove(1)) {
      Zqcout << constructorPrefix
             << "Please setenv ZQIONMAGNETICMOMENT for the magnetic moment data." << std::endl;
    }
    ZqException("ZqIsotopeMagneticMomentTable", "File Not Found", ZqWarning,
                "Please setenv ZQIONMAGNETICMOMENT");
    return;
  }

  std::ifstream file(path);
  // A directory opens like a file on Linux and fails only on the first read;
  // it is as unusable as a missing file and must not pass for an empty one.
  if (file.is_open()) file.peek();
  if (!file.is_open() || file.bad()) {
    if (CatalogueVerboseAbove(0)) {
      Zqcout << constructorPrefix << path << " is not found " << std::endl;
    }
    ZqException("ZqIsotopeMagneticMomentTable", "File Not Found", ZqWarning,
                "Can not open ZQIONMAGNETICMOMENT file");
    return;
  }

  // Held by owners until the end, so that running out of memory half way
  // through leaks nothing.
  // The whole file is read first and split into lines in place: one read
  // of large pieces instead of a string per line.
  std::string content;
  constexpr std::size_t piece = 1 << 16;
  while (file) {
    const std::size_t before = content.size();
    content.resize(before + piece);
    file.read(content.data() + before, static_cast<std::streamsize>(piece));
    content.resize(before + static_cast<std::size_t>(file.gcount()));
  }
  const auto lineCount = static_cast<std::size_t>(std::count(content.begin(), content.end(), '\n'));

  std::vector<std::unique_ptr<ZqIsotopeProperty>> records;
  std::vector<LevelKey> keys;
  records.reserve(lineCount + 1);
  keys.reserve(lineCount + 1);
  std::string_view rest = content;
  while (!rest.empty()) {
    const std::size_t lineEnd = rest.find('\n');
    const std::string_view line = rest.substr(0, lineEnd);
    rest.remove_prefix(lineEnd == std::string_view::npos ? rest.size() : lineEnd + 1);
    if (line.empty() || line.front() == '#') continue;
    const DataLine data(line);
    auto record = std::make_unique<ZqIsotopeProperty>();
    record->SetAtomicNumber(data.atomicNumber);
    record->SetAtomicMass(data.atomicMass);
    record->SetDoubledSpin(data.doubledSpin);
    record->SetEnergy(data.energy);
    record->SetMagneticMoment(data.moment * nuclearMagneton);
    keys.push_back({record->GetAtomicNumber(), record->GetAtomicMass(), record->GetEnergy()});
    records.push_back(std::move(record));
  }

  recordList.reserve(records.size());
  for (std::unique_ptr<ZqIsotopeProperty>& record : records) recordList.push_back(record.release());
  levelKeys = std::move(keys);
}

std::size_t ZqIsotopeMagneticMomentTable::FindLevel(int atomicNumber, int atomicMass,
                                                    double energy) const {
  for (std::size_t i = 0; i < levelKeys.size(); ++i) {
    const LevelKey& key = levelKeys[i];
    // The file is in ascending order of atomic number, so nothing further on
    // can match.
    if (key.atomicNumber > atomicNumber) return noLevel;
    if (key.atomicNumber < atomicNumber || key.atomicMass != atomicMass) continue;
    if (levelTolerance * key.energy >= std::fabs(key.energy - energy)) return i;
  }
  return noLevel;
}

bool ZqIsotopeMagneticMomentTable::FindIsotope(ZqIsotopeProperty* property) {
  if (property == nullptr) return false;
  return FindLevel(property->GetAtomicNumber(), property->GetAtomicMass(),
                   property->GetEnergy()) != noLevel;
}

ZqIsotopeProperty* ZqIsotopeMagneticMomentTable::GetIsotope(int atomicNumber, int atomicMass,
                                                            double energy) {
  const std::size_t level = FindLevel(atomicNumber, atomicMass, energy);
  if (level == noLevel) return nullptr;
  ZqIsotopeProperty* record = recordList[level];
  record->DumpInfo();
  return record;
}
