#include "ZqTextPPRetriever.hh"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>

#include "ZqDecayTable.hh"
#include "ZqParticleDefinition.hh"
#include "ZqParticleFiles.hh"
#include "ZqParticlePropertyData.hh"
#include "ZqParticlePropertyTable.hh"
#include "ZqParticleTable.hh"
#include "ZqVDecayChannel.hh"
#include "Zqcout.hh"

namespace {

constexpr const char* messagePrefix = "ZqTextPPRetriever::ModifyPropertyTable:   ";

std::optional<ZqString> ReadToken(std::istream& in) {
  ZqString token;
  if (in >> token) return token;
  return std::nullopt;
}

// A hand-edited file may hold anything; only a token that is a number as a
// whole counts, so "12abc" is not silently taken as 12.
std::optional<double> ReadReal(std::istream& in) {
  const std::optional<ZqString> token = ReadToken(in);
  if (!token) return std::nullopt;
  const char* begin = token->c_str();
  char* end = nullptr;
  const double value = std::strtod(begin, &end);
  if (end == begin || end != begin + token->size()) return std::nullopt;
  return value;
}

std::optional<int> ReadInteger(std::istream& in) {
  const std::optional<ZqString> token = ReadToken(in);
  if (!token) return std::nullopt;
  const char* begin = token->c_str();
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(begin, &end, 10);
  if (end == begin || end != begin + token->size() || errno == ERANGE) return std::nullopt;
  if (value < INT_MIN || value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

void Report(const char* problem, const ZqString& particleName) {
  Zqcout << messagePrefix << problem << particleName << std::endl;
}

// Stores the value and marks it modified only when it differs; NaN on either
// side differs, so a NaN in the record is always replaced.
void Apply(double value, double current, void (ZqParticlePropertyData::*set)(double),
           void (ZqParticlePropertyData::*markModified)(bool), ZqParticlePropertyData& record) {
  if (value != current) {
    (record.*set)(value);
    (record.*markModified)(true);
  }
}

bool MatchesQuantumNumbers(std::istream& in, const ZqParticlePropertyData& record) {
  for (const int expected : {record.GetDoubledIsospin(), record.GetDoubledSpin(),
                             record.GetParity(), record.GetCParity()}) {
    const std::optional<int> read = ReadInteger(in);
    if (!read || *read != expected) return false;
  }
  return true;
}

// Channel lines are matched to the channels by position. Only the branching
// ratio and the daughter count are read; the rest of each line is for people.
void ApplyBranchingRatios(std::istream& in, const ZqDecayTable& decayTable) {
  for (int index = 0; index < decayTable.GetChannelCount(); ++index) {
    const std::optional<double> ratio = ReadReal(in);
    if (!ratio) return;
    const std::optional<int> daughters = ReadInteger(in);
    if (!daughters) return;
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    ZqVDecayChannel* channel = decayTable.GetDecayChannel(index);
    if (channel && channel->GetNumberOfDaughters() == *daughters) channel->SetBR(*ratio);
  }
}

}  // namespace

ZqTextPPRetriever::ZqTextPPRetriever() = default;

ZqTextPPRetriever::~ZqTextPPRetriever() = default;

void ZqTextPPRetriever::Retrieve(const ZqString& option) {
  SparseOption(option);
  ZqParticleTable::Iterator* walk = ZqParticleTable::GetParticleTable()->GetIterator();
  walk->Reset();
  while (walk->Next()) ModifyPropertyTable(walk->Value());
}

void ZqTextPPRetriever::SparseOption(const ZqString& option) {
  baseDirectory = ZqParticleFiles::BaseDirectory(option);
}

bool ZqTextPPRetriever::ModifyPropertyTable(const ZqParticleDefinition* definition) {
  if (!definition) return false;
  const ZqString& name = definition->GetParticleName();
  if (!ZqParticleFiles::StaysInBaseDirectory(baseDirectory, name)) return false;
  const ZqString path = ZqParticleFiles::FilePath(baseDirectory, name, ".txt");
  // Only a regular file can be a property file. A directory opens and then
  // reads as nothing, and a device such as /dev/full or /dev/zero reads as one
  // endless token that would take all memory; both are passed over like a
  // file that cannot be opened.
  std::error_code notRegular;
  if (!std::filesystem::is_regular_file(path, notRegular)) return false;
  std::ifstream in(path);
  if (!in) return false;
  ZqParticlePropertyData* record = propertyTable->GetParticleProperty(name);
  if (!record) return false;

  const std::optional<ZqString> nameRead = ReadToken(in);
  const std::optional<int> encoding = nameRead ? ReadInteger(in) : std::nullopt;
  if (!nameRead || *nameRead != name || !encoding || *encoding != record->GetPDGEncoding()) {
    Report("particle name or encoding mismatch for ", name);
    return false;
  }
  if (!MatchesQuantumNumbers(in, *record)) {
    Report("IJPC mismatch for ", name);
    return false;
  }

  // All four values are read before any is applied, so a damaged line leaves
  // the particle as it was rather than half updated.
  const std::optional<double> massGeV = ReadReal(in);
  const std::optional<double> widthGeV = massGeV ? ReadReal(in) : std::nullopt;
  const std::optional<double> charge = widthGeV ? ReadReal(in) : std::nullopt;
  const std::optional<double> lifetimeSeconds = charge ? ReadReal(in) : std::nullopt;
  if (!lifetimeSeconds) {
    Report("unreadable property values for ", name);
    return false;
  }
  Apply(*massGeV * 1000.0, record->GetMass(), &ZqParticlePropertyData::SetMass,
        &ZqParticlePropertyData::SetMassModified, *record);
  Apply(*widthGeV * 1000.0, record->GetWidth(), &ZqParticlePropertyData::SetWidth,
        &ZqParticlePropertyData::SetWidthModified, *record);
  Apply(*charge, record->GetCharge(), &ZqParticlePropertyData::SetCharge,
        &ZqParticlePropertyData::SetChargeModified, *record);
  Apply(*lifetimeSeconds * 1e9, record->GetLifetime(), &ZqParticlePropertyData::SetLifetime,
        &ZqParticlePropertyData::SetLifetimeModified, *record);
  propertyTable->SetParticleProperty(*record);

  if (const ZqDecayTable* decayTable = definition->GetDecayTable()) {
    ApplyBranchingRatios(in, *decayTable);
  }
  return true;
}
