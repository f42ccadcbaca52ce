#ifndef ZQ_V_ISOTOPE_TABLE_HH
#define ZQ_V_ISOTOPE_TABLE_HH

#include "ZqIsotopeProperty.hh"
#include "ZqString.hh"
#include "ZqToolkitExport.hh"

// A source of isotope records, looked up by atomic number, mass number and
// excitation energy.
class ZQTOOLKIT_API ZqVIsotopeTable {
 public:
  explicit ZqVIsotopeTable(const ZqString& name) : name(name) {}
  ZqVIsotopeTable(const ZqVIsotopeTable&) = default;
  ZqVIsotopeTable& operator=(const ZqVIsotopeTable&) = default;
  virtual ~ZqVIsotopeTable() {}

  // True when the table holds a record with the atomic number, mass number
  // and energy of the given one.
  virtual bool FindIsotope(ZqIsotopeProperty* property) = 0;
  // The table's record for that level, or null.
  virtual ZqIsotopeProperty* GetIsotope(int atomicNumber, int atomicMass, double energy) = 0;

  const ZqString& GetName() const { return name; }
  int GetVerboseLevel() const { return verboseLevel; }
  void SetVerboseLevel(int level) { verboseLevel = level; }

 private:
  ZqString name;
  int verboseLevel = 0;
};

#endif
