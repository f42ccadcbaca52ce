#include "ZqSimplePPReporter.hh"

#include "ZqParticlePropertyData.hh"
#include "Zqcout.hh"

ZqSimplePPReporter::ZqSimplePPReporter() = default;

ZqSimplePPReporter::~ZqSimplePPReporter() = default;

void ZqSimplePPReporter::Print(const ZqString&) {
  for (const ZqParticlePropertyData* record : recordList) {
    record->Print();
    Zqcout << std::endl;
  }
}
