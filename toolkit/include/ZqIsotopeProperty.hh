#ifndef ZQ_ISOTOPE_PROPERTY_HH
#define ZQ_ISOTOPE_PROPERTY_HH

#include "ZqToolkitExport.hh"

/// One nuclear level of an isotope: atomic number Z, mass number A and
/// excitation energy (in MeV as the toolkit's tables give it), with the
/// properties known for that level: doubled spin (2J), magnetic moment (MeV
/// per internal unit of magnetic flux density, one tesla being 0.001 of it),
/// lifetime (ns) and isomer level. A default record holds 0 for Z, A, 2J,
/// energy and moment and -1 for the lifetime and the isomer level (unknown).
class ZQTOOLKIT_API ZqIsotopeProperty {
 public:
  ZqIsotopeProperty();
  virtual ~ZqIsotopeProperty();
  ZqIsotopeProperty(const ZqIsotopeProperty&) = default;
  ZqIsotopeProperty& operator=(const ZqIsotopeProperty&) = default;

  int GetAtomicNumber() const { return atomicNumber; }
  int GetAtomicMass() const { return atomicMass; }
  int GetDoubledSpin() const { return doubledSpin; }
  double GetEnergy() const { return energy; }
  double GetMagneticMoment() const { return magneticMoment; }
  double GetLifetime() const { return lifetime; }
  int GetIsomerLevel() const { return isomerLevel; }

  void SetAtomicNumber(int value) { atomicNumber = value; }
  void SetAtomicMass(int value) { atomicMass = value; }
  void SetEnergy(double value) { energy = value; }
  void SetDoubledSpin(int value) { doubledSpin = value; }
  void SetMagneticMoment(double value) { magneticMoment = value; }
  void SetLifetime(double value) { lifetime = value; }
  void SetIsomerLevel(int value) { isomerLevel = value; }

  /// Writes a one-line description of the level on Zqcout, then flushes it.
  virtual void DumpInfo() const;

 private:
  int atomicNumber = 0;
  int atomicMass = 0;
  int doubledSpin = 0;          // 2J; -1 where unknown
  double energy = 0.0;          // excitation energy, MeV
  double magneticMoment = 0.0;  // MeV per internal flux unit (1 T = 0.001)
  double lifetime = -1.0;       // ns; negative where unknown
  int isomerLevel = -1;         // negative where unknown
};

#endif
