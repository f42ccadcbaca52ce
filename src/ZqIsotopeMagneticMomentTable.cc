#include "ZqIsotopeMagneticMomentTable.hh"

const double ZqIsotopeMagneticMomentTable::levelTolerance = 0.001;
const double ZqIsotopeMagneticMomentTable::nuclearMagneton = 3.1524512340455254e-11;

ZqIsotopeMagneticMomentTable::ZqIsotopeMagneticMomentTable() : ZqVIsotopeTable("MagneticMoment") {}

ZqIsotopeMagneticMomentTable::ZqIsotopeMagneticMomentTable(
    const ZqIsotopeMagneticMomentTable& other)
    : ZqVIsotopeTable(other) {}

ZqIsotopeMagneticMomentTable& ZqIsotopeMagneticMomentTable::operator=(
    const ZqIsotopeMagneticMomentTable&) {
  return *this;
}

ZqIsotopeMagneticMomentTable::~ZqIsotopeMagneticMomentTable() {
  for (ZqIsotopeProperty* record : recordList) delete record;
}

bool ZqIsotopeMagneticMomentTable::FindIsotope(ZqIsotopeProperty*) { return false; }

ZqIsotopeProperty* ZqIsotopeMagneticMomentTable::GetIsotope(int, int, double) { return nullptr; }

const ZqIsotopeProperty* ZqIsotopeMagneticMomentTable::FindLevel(int, int, double) const {
  return nullptr;
}
