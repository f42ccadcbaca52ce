/*
 * Prints an isotope record as one line on Zqcout, using the stream's current number format, and
 * flushes it with std::endl.
 */
#include "ZqIsotopeProperty.hh"

#include "Zqcout.hh"

ZqIsotopeProperty::ZqIsotopeProperty() = default;

ZqIsotopeProperty::~ZqIsotopeProperty() = default;

void ZqIsotopeProperty::DumpInfo() const {
  Zqcout << "Isotope Z = " << atomicNumber << ", A = " << atomicMass << ", excitation energy "
         << energy << " MeV, 2J = " << doubledSpin << ", magnetic moment " << magneticMoment
         << " MeV per internal flux unit" << std::endl;
}
