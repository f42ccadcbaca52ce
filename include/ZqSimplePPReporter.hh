#ifndef ZQ_SIMPLE_PP_REPORTER_HH
#define ZQ_SIMPLE_PP_REPORTER_HH

#include "ZqVParticlePropertyReporter.hh"

// Writes the listed records on Zqcout, each in the record's own form and
// followed by one line end.
class ZQPARTUTILS_API ZqSimplePPReporter : public ZqVParticlePropertyReporter {
 public:
  ZqSimplePPReporter();
  ~ZqSimplePPReporter() override;

  // The option is not used.
  void Print(const ZqString& option) override;
};

#endif
