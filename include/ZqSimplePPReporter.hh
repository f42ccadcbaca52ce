#ifndef ZQ_SIMPLE_PP_REPORTER_HH
#define ZQ_SIMPLE_PP_REPORTER_HH

#include "ZqVParticlePropertyReporter.hh"

/// The console reporter: writes the listed records on Zqcout.
class ZQPARTUTILS_API ZqSimplePPReporter : public ZqVParticlePropertyReporter {
 public:
  ZqSimplePPReporter();
  ~ZqSimplePPReporter() override;

  /// Writes each listed record in list order as ZqParticlePropertyData::Print()
  /// gives it, followed by one line end and a flush. `option` is not used.
  void Print(const ZqString& option) override;
};

#endif
