#ifndef ZQ_V_PARTICLE_PROPERTY_REPORTER_HH
#define ZQ_V_PARTICLE_PROPERTY_REPORTER_HH

#include <vector>

#include "ZqPartUtilsExport.hh"
#include "ZqString.hh"

class ZqParticlePropertyData;
class ZqParticlePropertyTable;

// Base of every reporter: selects particles into an ordered list of property
// records, which each reporter writes in its own form.
//
// The list holds handles to records of the shared property table. Destroying
// any reporter or retriever clears that table, so a reporter that outlives
// another one refills its list (Clear, then FillList) before its next Print.
class ZQPARTUTILS_API ZqVParticlePropertyReporter {
 public:
  ZqVParticlePropertyReporter();
  virtual ~ZqVParticlePropertyReporter();
  ZqVParticlePropertyReporter(const ZqVParticlePropertyReporter&) = delete;
  ZqVParticlePropertyReporter& operator=(const ZqVParticlePropertyReporter&) = delete;

  // Appends the record of the particle named by the option; failing that, the
  // records of every particle whose type is the option, or of every particle
  // for "all", in the catalogue's order. True when this call appended any.
  virtual bool FillList(ZqString option);
  // Empties the list; the property table is left alone.
  virtual void Clear();
  // Writes every listed record, in list order; the list stays as it is.
  virtual void Print(const ZqString& option) = 0;

  const std::vector<ZqParticlePropertyData*>& GetRecordList() const { return recordList; }

 protected:
  std::vector<ZqParticlePropertyData*> recordList;
  ZqParticlePropertyTable* propertyTable;
};

#endif
