#ifndef ZQ_V_PARTICLE_PROPERTY_RETRIEVER_HH
#define ZQ_V_PARTICLE_PROPERTY_RETRIEVER_HH

#include "ZqPartUtilsExport.hh"
#include "ZqString.hh"

class ZqParticlePropertyTable;

// Base of every retriever: brings edited particle properties back into the
// catalogue. Destroying a retriever clears the shared property table.
class ZQPARTUTILS_API ZqVParticlePropertyRetriever {
 public:
  ZqVParticlePropertyRetriever();
  virtual ~ZqVParticlePropertyRetriever();
  ZqVParticlePropertyRetriever(const ZqVParticlePropertyRetriever&) = delete;
  ZqVParticlePropertyRetriever& operator=(const ZqVParticlePropertyRetriever&) = delete;

  virtual void Retrieve(const ZqString& option) = 0;

 protected:
  ZqParticlePropertyTable* propertyTable;
};

#endif
