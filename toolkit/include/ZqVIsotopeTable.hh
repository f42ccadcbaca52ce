#ifndef ZQ_V_ISOTOPE_TABLE_HH
#define ZQ_V_ISOTOPE_TABLE_HH

#include "ZqIsotopeProperty.hh"
#include "ZqString.hh"
#include "ZqToolkitExport.hh"

/// A source of isotope records, looked up by atomic number, mass number and
/// excitation energy. Each concrete table says where its records come from
/// and how long the handles it gives out stay valid.
class ZQTOOLKIT_API ZqVIsotopeTable {
 public:
  /// Verbose level 0.
  explicit ZqVIsotopeTable(const ZqString& name) : name(name) {}
  ZqVIsotopeTable(const ZqVIsotopeTable&) = default;
  ZqVIsotopeTable& operator=(const ZqVIsotopeTable&) = default;
  virtual ~ZqVIsotopeTable() {}

  /// Whether the table holds a record of the level that `property` names by
  /// its atomic number, mass number and excitation energy.
  virtual bool FindIsotope(ZqIsotopeProperty* property) = 0;
  /// The table's record for that level, or null.
  virtual ZqIsotopeProperty* GetIsotope(int atomicNumber, int atomicMass, double energy) = 0;

  const ZqString& GetName() const { return name; }
  int GetVerboseLevel() const { return verboseLevel; }
  void SetVerboseLevel(int level) { verboseLevel = level; }

 private:
  ZqString name;
  int verboseLevel = 0;
};

#endif
