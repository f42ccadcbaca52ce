#include "ZqSimplePPReporter.hh"

#include "ZqParticlePropertyData.hh"
#include "Zqcout.hh"

ZqSimplePPReporter::ZqSimplePPReporter() = default;

ZqSimplePPReporter::~ZqSimplePPReporter() = default;

// No library operation lets an exception out: a host may have told Zqcout
// to throw when it fails, and the report then ends where the console did.
void ZqSimplePPReporter::Print(const ZqString&) try {
  for (const ZqParticlePropertyData* record : recordList) {
    record->Print();
    Zqcout << std::endl;
  }
} catch (...) {
}
