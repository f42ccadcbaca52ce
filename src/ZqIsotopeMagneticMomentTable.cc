#include "ZqIsotopeMagneticMomentTable.hh"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "ZqException.hh"
#include "ZqLineSource.hh"
#include "ZqNumberText.hh"
#include "ZqParticleTable.hh"
#include "ZqPrintableText.hh"
#include "Zqcout.hh"

const double ZqIsotopeMagneticMomentTable::levelTolerance = 0.001;
const double ZqIsotopeMagneticMomentTable::nuclearMagneton = 3.1524512340455254e-11;

namespace {

constexpr const char* constructorPrefix =
    "ZqIsotopeMagneticMomentTable::ZqIsotopeMagneticMomentTable():  ";

// How much of one line is kept. Far more than any data line needs, and small
// enough that no input, however long its lines, can exhaust memory.
constexpr std::size_t keptLineLength = 64 * 1024;

// The data file, opened without waiting: a pipe without a writer, or a
// device, must not hold up or flood the constructor; only a regular file is
// kept open. Closed at the end of the scope.
class DataFile {
 public:
  explicit DataFile(const char* path)
      : descriptor(::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) {
    struct stat status {};
    if (descriptor >= 0 && (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))) {
      ::close(descriptor);
      descriptor = -1;
    }
  }
  ~DataFile() {
    if (descriptor >= 0) ::close(descriptor);
  }
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;

  // Below 0 when the file cannot be opened or is not a regular file.
  int Descriptor() const { return descriptor; }

 private:
  int descriptor;
};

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
  bool momentRead = false;

  // `wordCut`: the line's last word was cut by the bound, so it is
  // unreadable rather than the shorter number that is left of it.
  DataLine(std::string_view line, bool wordCut) {
    // Split in place: a string stream per line costs its locale set-up on
    // every line and made loading several times slower than reading the
    // file.
    std::string_view word;
    const auto next = [&line, &word, wordCut]() {
      std::size_t start = 0;
      while (start < line.size() && ZqNumberText::IsBlank(line[start])) ++start;
      if (start == line.size()) return false;
      std::size_t end = start;
      while (end < line.size() && !ZqNumberText::IsBlank(line[end])) ++end;
      word = line.substr(start, end - start);
      line.remove_prefix(end);
      return !(wordCut && line.empty());
    };
    // Each stores the next word in the field when it is a number of the
    // field's kind, and says whether it was.
    const auto store = [](const auto& value, auto& field) {
      if (value) field = *value;
      return value.has_value();
    };
    const auto integer = [&](int& field) {
      return next() && store(ZqNumberText::ReadInteger(word), field);
    };
    const auto real = [&](double& field) {
      return next() && store(ZqNumberText::ReadReal(word), field);
    };

    if (!integer(atomicNumber)) return;
    if (!next()) return;  // element symbol
    if (!integer(atomicMass)) return;
    if (!real(energy)) return;
    if (!next()) return;  // half-life value
    if (!next()) return;  // half-life unit
    if (!integer(doubledSpin)) return;
    momentRead = real(moment);
  }
};

bool CatalogueVerboseAbove(int level) {
  return ZqParticleTable::GetParticleTable()->GetVerboseLevel() > level;
}

// One console line of the constructor. The host may have told Zqcout to throw
// on failure; the constructor returns normally all the same.
template <typename... Parts>
void ConsoleLine(const Parts&... parts) {
  try {
    ((Zqcout << parts), ...) << std::endl;
  } catch (...) {
  }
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
}

void ZqIsotopeMagneticMomentTable::Load() {
  const char* const path = std::getenv("ZQIONMAGNETICMOMENT");
  if (path == nullptr) {
    if (CatalogueVerboseAbove(1)) {
      ConsoleLine(constructorPrefix,
                  "Please setenv ZQIONMAGNETICMOMENT for the magnetic moment data.");
    }
    ZqException("ZqIsotopeMagneticMomentTable", "File Not Found", ZqWarning,
                "Please setenv ZQIONMAGNETICMOMENT");
    return;
  }

  // Nothing may escape the constructor: running out of memory at any point
  // leaves the table empty, with a warning, and every record made so far
  // deleted by its owner below.
  bool opened = false;
  try {
    const DataFile file(path);
    opened = file.Descriptor() >= 0;
    if (!opened) {
      if (CatalogueVerboseAbove(0))
        ConsoleLine(constructorPrefix, ZqPrintableText::Shown(path), " is not found ");
      ZqException("ZqIsotopeMagneticMomentTable", "File Not Found", ZqWarning,
                  "Can not open ZQIONMAGNETICMOMENT file");
      return;
    }

    std::vector<std::unique_ptr<ZqIsotopeProperty>> records;
    std::vector<bool> momentsGiven;
    // A read error ends loading, as the end of the file would.
    ZqLineSource lines(file.Descriptor(), keptLineLength);
    for (ZqLineSource::Line line; lines.Next(line) == ZqLineSource::Status::line;) {
      if (line.text.empty() || line.text.front() == '#') continue;
      const DataLine data(line.text, line.wordCut);
      auto record = std::make_unique<ZqIsotopeProperty>();
      record->SetAtomicNumber(data.atomicNumber);
      record->SetAtomicMass(data.atomicMass);
      record->SetDoubledSpin(data.doubledSpin);
      record->SetEnergy(data.energy);
      record->SetMagneticMoment(data.moment * nuclearMagneton);
      records.push_back(std::move(record));
      momentsGiven.push_back(data.momentRead);
    }

    recordList.reserve(records.size());
    for (std::unique_ptr<ZqIsotopeProperty>& record : records) recordList.push_back(record.release());
    momentsRead = std::move(momentsGiven);
  } catch (...) {
    // Only memory can run out here.
    for (ZqIsotopeProperty* record : recordList) delete record;
    recordList.clear();
    if (opened && CatalogueVerboseAbove(0)) {
      ConsoleLine(constructorPrefix, ZqPrintableText::Shown(path), " is too large to load ");
    }
    ZqException("ZqIsotopeMagneticMomentTable", "Out Of Memory", ZqWarning,
                "Can not load ZQIONMAGNETICMOMENT file");
  }
}

bool ZqIsotopeMagneticMomentTable::IsMomentRead(const ZqIsotopeProperty* record) const {
  for (std::size_t i = 0; i < recordList.size() && i < momentsRead.size(); ++i) {
    if (recordList[i] == record) return momentsRead[i];
  }
  return false;
}

bool ZqIsotopeMagneticMomentTable::FindIsotope(ZqIsotopeProperty* property) {
  if (property == nullptr) return false;
  return FindLevel(property->GetAtomicNumber(), property->GetAtomicMass(), property->GetEnergy()) !=
         nullptr;
}

ZqIsotopeProperty* ZqIsotopeMagneticMomentTable::GetIsotope(int atomicNumber, int atomicMass,
                                                            double energy) {
  ZqIsotopeProperty* record = FindLevel(atomicNumber, atomicMass, energy);
  if (record == nullptr) return nullptr;
  // A Zqcout that the host told to throw must not turn a match into an
  // exception.
  try {
    record->DumpInfo();
  } catch (...) {
  }
  return record;
}

// The records are read as they stand now: whoever holds one from GetIsotope
// may have edited it.
ZqIsotopeProperty* ZqIsotopeMagneticMomentTable::FindLevel(int atomicNumber, int atomicMass,
                                                           double energy) const {
  for (ZqIsotopeProperty* record : recordList) {
    // The file is in ascending order of atomic number, so nothing further on
    // can match.
    if (record->GetAtomicNumber() > atomicNumber) return nullptr;
    if (record->GetAtomicNumber() < atomicNumber || record->GetAtomicMass() != atomicMass) continue;
    const double level = record->GetEnergy();
    if (levelTolerance * level >= std::fabs(level - energy)) return record;
  }
  return nullptr;
}
