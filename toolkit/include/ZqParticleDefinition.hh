#ifndef ZQ_PARTICLE_DEFINITION_HH
#define ZQ_PARTICLE_DEFINITION_HH

#include <cstddef>
#include <memory>

#include "ZqParticleProperties.hh"
#include "ZqString.hh"
#include "ZqToolkitExport.hh"

class ZqDecayTable;
class ZqParticlePropertyData;

/// One particle of the catalogue, with its values in the toolkit's units (see
/// ZqParticleProperties for each). Readers see it through const handles; the
/// catalogue and the property table are the only ones that change it. Owned
/// by ZqParticleTable; a handle is valid until the particle is removed.
class ZQTOOLKIT_API ZqParticleDefinition {
 public:
  /// A definition of its own, outside the catalogue: the catalogue makes its
  /// particles with ZqParticleTable::Insert().
  explicit ZqParticleDefinition(ZqParticleProperties properties);
  ~ZqParticleDefinition();
  ZqParticleDefinition(const ZqParticleDefinition&) = delete;
  ZqParticleDefinition& operator=(const ZqParticleDefinition&) = delete;

  const ZqString& GetParticleName() const { return properties.name; }
  const ZqString& GetParticleType() const { return properties.type; }
  int GetPDGEncoding() const { return properties.encoding; }
  int GetAntiPDGEncoding() const { return properties.antiEncoding; }
  double GetMass() const { return properties.mass; }
  double GetWidth() const { return properties.width; }
  double GetCharge() const { return properties.charge; }
  int GetDoubledSpin() const { return properties.doubledSpin; }
  int GetDoubledIsospin() const { return properties.doubledIsospin; }
  int GetParity() const { return properties.parity; }
  int GetCParity() const { return properties.cParity; }
  double GetMagneticMoment() const { return properties.magneticMoment; }
  double GetLifetime() const { return properties.lifetime; }
  bool IsStable() const { return properties.stable; }
  bool IsShortLived() const { return properties.shortLived; }
  /// Count of the flavour (0 = d ... 5 = t); 0 for a flavour outside that
  /// range.
  int GetQuarkContent(int flavour) const;
  /// Count of the anti-flavour (0 = d ... 5 = t); 0 outside that range.
  int GetAntiQuarkContent(int flavour) const;
  /// Every value at once.
  const ZqParticleProperties& GetProperties() const { return properties; }

  /// Null when the particle has no decay table. Owned by the definition. The
  /// channels stay writable through a const definition: the retriever sets
  /// branching ratios in place.
  ZqDecayTable* GetDecayTable() const { return decayTable.get(); }
  /// Takes the table over, replacing (and freeing) any earlier one.
  void SetDecayTable(std::unique_ptr<ZqDecayTable> table);

  void SetMass(double value) { properties.mass = value; }
  void SetWidth(double value) { properties.width = value; }
  void SetCharge(double value) { properties.charge = value; }
  void SetLifetime(double value) { properties.lifetime = value; }

 private:
  friend class ZqParticlePropertyTable;
  friend class ZqParticleTable;

  // The particle's own property record, so that the record of a particle at
  // hand costs no look-up of its name.
  ZqParticlePropertyData* propertyRecord = nullptr;
  std::unique_ptr<ZqDecayTable> decayTable;
  ZqParticleProperties properties;
};

#endif
