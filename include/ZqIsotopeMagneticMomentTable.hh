#ifndef ZQ_ISOTOPE_MAGNETIC_MOMENT_TABLE_HH
#define ZQ_ISOTOPE_MAGNETIC_MOMENT_TABLE_HH

#include <vector>

#include "ZqPartUtilsExport.hh"
#include "ZqVIsotopeTable.hh"

/// Nuclear magnetic moments of isotopes and of their excited levels, loaded
/// once, in the constructor, from the plain-text data file whose path the
/// environment variable `ZQIONMAGNETICMOMENT` holds.
///
/// Each data line of the file gives, separated by blanks: atomic number,
/// element symbol, mass number, excitation energy, half-life value and unit,
/// doubled spin (2J) and magnetic moment in nuclear magnetons. A line that
/// begins with `#` is a comment and an empty line is skipped; every other line
/// yields exactly one record, in file order, with 0 for each value from the
/// first missing or unreadable token on. Of a very long line only the first
/// 64 KiB are kept; a token that this bound cuts is unreadable. Look-ups expect the lines in
/// ascending order of atomic number.
///
/// The table owns its records: it creates them and deletes them when it is
/// destroyed. No operation throws; problems are reported on Zqcout and
/// through ZqException, never by an exception.
class ZQPARTUTILS_API ZqIsotopeMagneticMomentTable : public ZqVIsotopeTable {
 public:
  /// Named "MagneticMoment", at verbose level 0; loads the data file.
  ///
  /// When the variable is not set, or the file cannot be opened (a missing
  /// file, a directory, an empty path) or there is not enough memory for it,
  /// the table stays empty and one warning of severity `ZqWarning` is raised
  /// through ZqException; before it, depending on the catalogue's verbose
  /// level (ZqParticleTable::GetVerboseLevel()), one line on Zqcout: above 1
  /// for an unset variable, above 0 otherwise. Always returns normally.
  ZqIsotopeMagneticMomentTable();
  /// The name and verbose level of `other`, and no records: a copy never
  /// loads, and shares or duplicates nothing.
  ZqIsotopeMagneticMomentTable(const ZqIsotopeMagneticMomentTable& other);
  /// Changes nothing in the target: name, verbose level and records stay.
  ZqIsotopeMagneticMomentTable& operator=(const ZqIsotopeMagneticMomentTable& other);
  /// Deletes every record; handles from GetIsotope() are invalid afterwards.
  ~ZqIsotopeMagneticMomentTable() override;

  /// Whether the table holds a record of the level that `property` names
  /// (its atomic number, mass number and excitation energy, matched as by
  /// GetIsotope()). Changes nothing, neither in `property` nor in the table,
  /// and writes nothing. False for a null `property`.
  bool FindIsotope(ZqIsotopeProperty* property) override;
  /// The first record, in file order, with this atomic number and mass number
  /// whose excitation energy lies within levelTolerance of `energy`, relative
  /// to the record's own energy (bounds included): a ground state (energy 0)
  /// matches only 0, a negative or NaN energy matches nothing. The walk stops
  /// at the first record of a greater atomic number.
  ///
  /// On a match the record's DumpInfo() is called, writing it on Zqcout.
  /// @return the table's own record, or null. The caller never deletes it; it
  ///         stays valid until the table is destroyed. The caller may change
  ///         it, and later look-ups follow the records as they then stand.
  ZqIsotopeProperty* GetIsotope(int atomicNumber, int atomicMass, double energy) override;

  /// Whether the data file gave the record's magnetic moment: false for a
  /// record whose line ends, or holds a token that cannot be read, before the
  /// moment (the record then holds 0), and for a record that is not the
  /// table's.
  bool IsMomentRead(const ZqIsotopeProperty* record) const;

  /// Every record, in file order; no null handle. The records belong to the
  /// table.
  const std::vector<ZqIsotopeProperty*>& GetRecordList() const { return recordList; }

  /// Relative tolerance on the excitation energy of a look-up: 0.001.
  static const double levelTolerance;
  /// One nuclear magneton in the toolkit's unit of magnetic moment, MeV per
  /// internal unit of magnetic flux density (one tesla is 0.001 of it):
  /// 3.1524512340455254e-11. The file's moments are stored multiplied by it.
  static const double nuclearMagneton;

 private:
  void Load();
  // The first record of that level, or null.
  ZqIsotopeProperty* FindLevel(int atomicNumber, int atomicMass, double energy) const;

  std::vector<ZqIsotopeProperty*> recordList;
  // Entry i tells whether recordList[i]'s line gave its moment.
  std::vector<bool> momentsRead;
};

#endif
