/*
 * Reads a mass_width file and carries its values into the catalogue. Apply indexes the entries by
 * PDG code, walks the particles once and hands each match to ApplyEntry, which edits the
 * particle's property record and the shared catalogue marks. The codes matched on the way are
 * remembered, so that what is left over on either side ends in the two lists that the class
 * reports.
 */
#include "MassWidthUpdate.hh"

#include <cerrno>
#include <fstream>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "CatalogueConsistency.hh"
#include "InputFile.hh"
#include "ToolMessages.hh"
#include "ZqCatalogueFile.hh"
#include "ZqParticleDefinition.hh"
#include "ZqParticlePropertyData.hh"
#include "ZqParticlePropertyTable.hh"
#include "ZqParticleTable.hh"

namespace ZqTool {

namespace {

void ApplyEntry(const ZqMassWidthFile::Entry& entry, const ZqParticleDefinition& particle) {
  ZqCatalogueMarks& marks = ZqCatalogueMarks::GetMarks();
  ZqParticlePropertyData* record =
      ZqParticlePropertyTable::GetParticlePropertyTable()->GetParticleProperty(&particle);
  const std::string_view name = particle.GetParticleName();
  if (record == nullptr) return;
  if (entry.mass) {
    record->SetMass(entry.mass->value);
    record->SetMassModified(true);
    marks.SetUnknown(name, ZqCatalogueMarks::mass, false);
    marks.SetErrors(name, ZqCatalogueMarks::mass, entry.mass->errors);
  } else {
    marks.SetUnknown(name, ZqCatalogueMarks::mass, true);
  }
  if (entry.width) {
    const double width = entry.width->value;
    record->SetWidth(width);
    record->SetWidthModified(true);
    marks.SetUnknown(name, ZqCatalogueMarks::width, false);
    marks.SetErrors(name, ZqCatalogueMarks::width, entry.width->errors);
    // A width of 2 * hbar gives a lifetime of 0.5. A width of 0 would divide by zero, so the
    // lifetime and its mark then stay as they were.
    if (!particle.IsStable() && width > 0) {
      record->SetLifetime(hbar / width);
      record->SetLifetimeModified(true);
      marks.SetUnknown(name, ZqCatalogueMarks::lifetime, false);
    }
  } else if (!particle.IsStable()) {
    marks.SetUnknown(name, ZqCatalogueMarks::width, true);
  }
  // Handed over once, after both columns, so that the table gets mass, width and lifetime with
  // their modified flags together.
  ZqParticlePropertyTable::GetParticlePropertyTable()->SetParticleProperty(*record);
}

}  // namespace

ZqMassWidthFile::ReadResult ReadMassWidthFile(const std::string& path) {
  ZqMassWidthFile::ReadResult refused;
  // Refused before it is opened for reading, so that a pipe or a device
  // cannot keep the tool waiting.
  if (const std::optional<std::string> problem = InputFileProblem(path)) {
    refused.error = path + ": " + *problem;
    return refused;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    refused.error = path + ": cannot be opened: " + SystemReason(errno);
    return refused;
  }
  return ZqMassWidthFile::Read(in, path);
}

void MassWidthUpdate::Apply() {
  std::unordered_map<int, std::size_t> entryOf;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // emplace keeps the first entry of a repeated code: if entries 0 and 3 both give 211, entry 0
    // is used.
    for (const int code : entries[i].codes) entryOf.emplace(code, i);
  }
  std::unordered_set<int> used;
  for (const ZqParticleDefinition* particle : ZqCatalogueFile::Particles()) {
    const int code = particle->GetPDGEncoding();
    if (code == 0) continue;
    auto found = entryOf.find(code);
    // A particle with code -211 whose own code is absent takes the entry of 211; found->first is
    // then 211, and that is the code recorded as used.
    if (found == entryOf.end() && particle->GetAntiPDGEncoding() != 0) {
      found = entryOf.find(particle->GetAntiPDGEncoding());
    }
    if (found == entryOf.end()) {
      unnamed.emplace_back(particle->GetParticleName());
      continue;
    }
    used.insert(found->first);
    ApplyEntry(entries[found->second], *particle);
  }
  // Every record back to its particle's values, its modification flags
  // cleared, as a retrieval leaves them.
  ZqParticlePropertyTable::GetParticlePropertyTable()->Clear();
  for (const ZqMassWidthFile::Entry& entry : entries) {
    for (std::size_t i = 0; i < entry.codes.size(); ++i) {
      if (!used.contains(entry.codes[i])) lacked.push_back({entry.codes[i], entry.NameOf(i)});
    }
  }
}

}  // namespace ZqTool
