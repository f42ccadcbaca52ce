#ifndef ZQ_V_PARTICLE_PROPERTY_REPORTER_HH
#define ZQ_V_PARTICLE_PROPERTY_REPORTER_HH

#include <vector>

#include "ZqPartUtilsExport.hh"
#include "ZqString.hh"

class ZqParticlePropertyData;
class ZqParticlePropertyTable;

/// Base of every reporter: selects particles into an ordered list of property
/// records, which each concrete reporter writes in its own form in Print().
///
/// Use: construct a concrete reporter, call FillList() one or more times, then
/// Print(); to report another selection, Clear() and fill again.
///
/// The list holds non-owning handles to records of the process-wide
/// ZqParticlePropertyTable. Destroying any reporter or retriever clears that
/// table (every record goes back to its particle's values), so a reporter that
/// outlives another one is given Clear() and FillList() before its next
/// Print(). A listed record whose particle has since been removed from the
/// catalogue stays readable, since the property table keeps it until
/// ZqParticleTable::RemoveAll(); the file reporters write nothing for it.
///
/// No operation throws on bad input; FillList() writes nothing anywhere.
/// FillList() moves the catalogue's one shared walk, so no other walk of the
/// catalogue may run during it.
class ZQPARTUTILS_API ZqVParticlePropertyReporter {
 public:
  /// An empty list, on the process's property table.
  ZqVParticlePropertyReporter();
  /// Empties the list, then clears the shared property table once.
  virtual ~ZqVParticlePropertyReporter();
  ZqVParticlePropertyReporter(const ZqVParticlePropertyReporter&) = delete;
  ZqVParticlePropertyReporter& operator=(const ZqVParticlePropertyReporter&) = delete;

  /// Appends records to the list and never removes any.
  ///
  /// When a particle bears `option` as its name, appends that particle's
  /// record alone, without walking the catalogue. Otherwise walks the whole
  /// catalogue in its dictionary order and appends the record of every
  /// particle whose type is exactly `option` (byte for byte, case-sensitive),
  /// or of every particle when `option` is "all".
  /// @return true when this call appended at least one record; the same
  ///         particle selected twice is listed twice.
  virtual bool FillList(ZqString option);
  /// Empties the list; the property table is left alone.
  virtual void Clear();
  /// Writes every listed record, in list order, in the reporter's form; the
  /// list stays as it is. What `option` means belongs to each reporter.
  virtual void Print(const ZqString& option) = 0;

  /// The listed records in the order they were appended; never a null
  /// handle. Valid until the list changes.
  const std::vector<ZqParticlePropertyData*>& GetRecordList() const { return recordList; }

 protected:
  /// The selection; subclasses read it by index. Owned by the property table.
  std::vector<ZqParticlePropertyData*> recordList;
  /// The process's property table, taken at construction.
  ZqParticlePropertyTable* propertyTable;
};

#endif
