#ifndef ZQ_PARTICLE_PROPERTY_DATA_HH
#define ZQ_PARTICLE_PROPERTY_DATA_HH

#include "ZqString.hh"
#include "ZqToolkitExport.hh"

class ZqParticleDefinition;

/// An editable copy of one particle's values, in the toolkit's units: masses
/// and widths in MeV, lifetime in ns, charge in units of the positron charge.
///
/// Setting a value does not change the particle: the property table applies
/// each value whose modification flag is set
/// (ZqParticlePropertyTable::SetParticleProperty()). The setters do not set
/// the flags; the caller sets both.
class ZQTOOLKIT_API ZqParticlePropertyData {
 public:
  /// A record of no particle: empty name, every value 0, 2I -1, no flag set.
  ZqParticlePropertyData() = default;
  /// Writes the record on Zqcout in three lines (name and encodings; mass,
  /// width, charge and lifetime with their units and a mark on each modified
  /// value; quantum numbers); the last line is left open for the caller to
  /// end. Numbers are written as in the "C" locale, whatever the host's
  /// global locale or that of Zqcout; the stream's formatting flags are left
  /// as they were.
  void Print() const;

  const ZqString& GetParticleName() const { return particleName; }
  int GetPDGEncoding() const { return encoding; }
  int GetAntiPDGEncoding() const { return antiEncoding; }
  double GetMass() const { return mass; }
  double GetWidth() const { return width; }
  double GetCharge() const { return charge; }
  int GetDoubledSpin() const { return doubledSpin; }
  int GetParity() const { return parity; }
  int GetCParity() const { return cParity; }
  int GetDoubledIsospin() const { return doubledIsospin; }
  double GetLifetime() const { return lifetime; }

  void SetParticleName(const ZqString& value) { particleName = value; }
  void SetPDGEncoding(int value) { encoding = value; }
  void SetAntiPDGEncoding(int value) { antiEncoding = value; }
  void SetMass(double value) { mass = value; }
  void SetWidth(double value) { width = value; }
  void SetCharge(double value) { charge = value; }
  void SetDoubledSpin(int value) { doubledSpin = value; }
  void SetParity(int value) { parity = value; }
  void SetCParity(int value) { cParity = value; }
  void SetDoubledIsospin(int value) { doubledIsospin = value; }
  void SetLifetime(double value) { lifetime = value; }

  bool IsMassModified() const { return massModified; }
  bool IsWidthModified() const { return widthModified; }
  bool IsChargeModified() const { return chargeModified; }
  bool IsLifetimeModified() const { return lifetimeModified; }
  void SetMassModified(bool value) { massModified = value; }
  void SetWidthModified(bool value) { widthModified = value; }
  void SetChargeModified(bool value) { chargeModified = value; }
  void SetLifetimeModified(bool value) { lifetimeModified = value; }

 private:
  friend class ZqParticlePropertyTable;

  // Takes every value from the definition and clears the modification flags.
  void Reload(const ZqParticleDefinition& definition);

  ZqString particleName;
  double mass = 0.0;
  double width = 0.0;
  double charge = 0.0;
  int doubledSpin = 0;
  int parity = 0;
  int cParity = 0;
  int doubledIsospin = -1;
  int encoding = 0;
  int antiEncoding = 0;
  double lifetime = 0.0;
  bool massModified = false;
  bool widthModified = false;
  bool chargeModified = false;
  bool lifetimeModified = false;
};

#endif
