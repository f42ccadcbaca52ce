#ifndef ZQ_ISOTOPE_MAGNETIC_MOMENT_TABLE_HH
#define ZQ_ISOTOPE_MAGNETIC_MOMENT_TABLE_HH

#include <memory>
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

  // The records in file order. They belong to the table.
  const std::vector<ZqIsotopeProperty*>& GetRecordList() const { return recordList; }

  // Relative tolerance on the excitation energy of a look-up.
  static const double levelTolerance;
  // One nuclear magneton in MeV per internal unit of magnetic flux density.
  static const double nuclearMagneton;

 private:
  class LevelIndex;

  void Load();

  std::vector<ZqIsotopeProperty*> recordList;
  // What the look-up walks, kept in step with the records; null only when
  // there was no memory for it.
  std::unique_ptr<LevelIndex> levels;
};

#endif
