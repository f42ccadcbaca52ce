#ifndef ZQ_V_PARTICLE_PROPERTY_RETRIEVER_HH
#define ZQ_V_PARTICLE_PROPERTY_RETRIEVER_HH

#include "ZqPartUtilsExport.hh"
#include "ZqString.hh"

class ZqParticlePropertyTable;

/// Base of every retriever: brings edited particle properties back into the
/// catalogue. Destroying a retriever clears the process-wide property table,
/// so records that reporters listed before go back to their particles'
/// values (see ZqVParticlePropertyReporter).
class ZQPARTUTILS_API ZqVParticlePropertyRetriever {
 public:
  /// On the process's property table.
  ZqVParticlePropertyRetriever();
  /// Clears the shared property table once.
  virtual ~ZqVParticlePropertyRetriever();
  ZqVParticlePropertyRetriever(const ZqVParticlePropertyRetriever&) = delete;
  ZqVParticlePropertyRetriever& operator=(const ZqVParticlePropertyRetriever&) = delete;

  /// Reads what `option` names and applies the changes it finds to the
  /// catalogue; each retriever says what `option` means.
  virtual void Retrieve(const ZqString& option) = 0;

 protected:
  /// The process's property table, taken at construction.
  ZqParticlePropertyTable* propertyTable;
};

#endif
