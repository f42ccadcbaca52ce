#include "ZqIsotopeProperty.hh"

#include "Zqcout.hh"

ZqIsotopeProperty::ZqIsotopeProperty() = default;

ZqIsotopeProperty::~ZqIsotopeProperty() = default;

// A copy is a value of its own: whoever watched the original has no index
// entry for it.
ZqIsotopeProperty::ZqIsotopeProperty(const ZqIsotopeProperty& other)
    : atomicNumber(other.atomicNumber),
      atomicMass(other.atomicMass),
      doubledSpin(other.doubledSpin),
      energy(other.energy),
      magneticMoment(other.magneticMoment),
      lifetime(other.lifetime),
      isomerLevel(other.isomerLevel) {}

ZqIsotopeProperty& ZqIsotopeProperty::operator=(const ZqIsotopeProperty& other) {
  atomicNumber = other.atomicNumber;
  atomicMass = other.atomicMass;
  doubledSpin = other.doubledSpin;
  energy = other.energy;
  magneticMoment = other.magneticMoment;
  lifetime = other.lifetime;
  isomerLevel = other.isomerLevel;
  LevelMoved();
  return *this;
}

void ZqIsotopeProperty::DumpInfo() const {
  Zqcout << "Isotope Z = " << atomicNumber << ", A = " << atomicMass << ", excitation energy "
         << energy << " MeV, 2J = " << doubledSpin << ", magnetic moment " << magneticMoment
         << " MeV per internal flux unit" << std::endl;
}
