#ifndef ZQ_ISOTOPE_TABLE_TEST_HH
#define ZQ_ISOTOPE_TABLE_TEST_HH

#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "ZqIsotopeMagneticMomentTable.hh"
#include "ZqTestSupport.hh"

namespace zqtest {

// The fields that the table sets, as one comparable value.
struct Level {
  int atomicNumber;
  int atomicMass;
  double energy;
  int doubledSpin;
  double magneticMoment;

  static Level Of(const ZqIsotopeProperty& record) {
    return {record.GetAtomicNumber(), record.GetAtomicMass(), record.GetEnergy(),
            record.GetDoubledSpin(), record.GetMagneticMoment()};
  }
  friend bool operator==(const Level&, const Level&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Level& level) {
    return out << "{Z " << level.atomicNumber << ", A " << level.atomicMass << ", E "
               << level.energy << ", 2J " << level.doubledSpin << ", mu "
               << level.magneticMoment << "}";
  }
};

// What DumpInfo of that record writes.
inline std::string DumpText(const ZqIsotopeProperty& record) {
  ZqcoutCapture capture;
  record.DumpInfo();
  return capture.str();
}

// Every test runs with a clean catalogue and warning record, and gets
// ZQIONMAGNETICMOMENT back as it found it.
class IsotopeTableTest : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    if (const char* value = std::getenv(variable)) saved = value;
  }

  void TearDown() override {
    if (saved) {
      ::setenv(variable, saved->c_str(), 1);
    } else {
      ::unsetenv(variable);
    }
    CatalogueTest::TearDown();
  }

  static void SetDataFile(const std::string& path) { ::setenv(variable, path.c_str(), 1); }
  static void UnsetDataFile() { ::unsetenv(variable); }

  // A table loaded from a data file with exactly this content.
  std::unique_ptr<ZqIsotopeMagneticMomentTable> LoadFrom(const std::string& content) {
    const auto path = directory.path() / ("moments" + std::to_string(files++) + ".txt");
    WriteFile(path, content);
    SetDataFile(path.string());
    return std::make_unique<ZqIsotopeMagneticMomentTable>();
  }

  static constexpr const char* variable = "ZQIONMAGNETICMOMENT";
  TemporaryDirectory directory;

 private:
  std::optional<std::string> saved;
  int files = 0;
};

}  // namespace zqtest

#endif
