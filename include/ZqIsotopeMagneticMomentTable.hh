#ifndef ZQ_ISOTOPE_MAGNETIC_MOMENT_TABLE_HH
#define ZQ_ISOTOPE_MAGNETIC_MOMENT_TABLE_HH

#include <cstddef>
#include <vector>

#include "ZqPartUtilsExport.hh"
#include "ZqVIsotopeTable.hh"

// Nuclear magnetic moments of isotopes and their excited levels, loaded once
// from the data file named by the environment variable ZQIONMAGNETICMOMENT.
class ZQPARTUTILS_API ZqIsotopeMagneticMomentTable : public ZqVIsotopeTable {
 public:
  ZqIsotopeMagneticMomentTable();
  // A copy has the name and verbose level of the original and no records.
  ZqIsotopeMagneticMomentTable(const ZqIsotopeMagneticMomentTable& other);
  // Changes nothing in the target.
  ZqIsotopeMagneticMomentTable& operator=(const ZqIsotopeMagneticMomentTable& other);
  ~ZqIsotopeMagneticMomentTable() override;

  bool FindIsotope(ZqIsotopeProperty* property) override;
  // The first record of that level, described on Zqcout, or null. The table
  // keeps ownership of the record.
  ZqIsotopeProperty* GetIsotope(int atomicNumber, int atomicMass, double energy) override;

  // The records in file order. They belong to the table and are read only:
  // the look-up keys are taken from them when they are loaded.
  const std::vector<ZqIsotopeProperty*>& GetRecordList() const { return recordList; }

  // Relative tolerance on the excitation energy of a look-up.
  static const double levelTolerance;
  // One nuclear magneton in MeV per internal unit of magnetic flux density.
  static const double nuclearMagneton;

 private:
  // What the look-up compares, copied from each record as it is loaded: the
  // walk then reads one small contiguous array instead of chasing a pointer
  // per record. Entry i belongs to recordList[i].
  struct LevelKey {
    int atomicNumber;
    int atomicMass;
    double energy;
  };

  static constexpr std::size_t noLevel = static_cast<std::size_t>(-1);

  void Load();
  // Index of the first record of that level, or noLevel.
  std::size_t FindLevel(int atomicNumber, int atomicMass, double energy) const;

  std::vector<ZqIsotopeProperty*> recordList;
  std::vector<LevelKey> levelKeys;
};

#endif
