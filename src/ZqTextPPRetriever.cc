#include "ZqTextPPRetriever.hh"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ZqBaseDirectory.hh"
#include "ZqDecayTable.hh"
#include "ZqParticleDefinition.hh"
#include "ZqParticleFiles.hh"
#include "ZqParticlePropertyData.hh"
#include "ZqParticlePropertyTable.hh"
#include "ZqParticleTable.hh"
#include "ZqPrintableText.hh"
#include "ZqPropertyFileText.hh"
#include "ZqTextPropertyFileLayout.hh"
#include "ZqVDecayChannel.hh"
#include "ZqWholeFile.hh"
#include "Zqcout.hh"

namespace {

constexpr const char* messagePrefix = "ZqTextPPRetriever::ModifyPropertyTable:   ";

using Layout = ZqTextPropertyFileLayout;

// A host may have told Zqcout to throw when it fails; a message that cannot be
// shown must not turn a refused file into an exception out of Retrieve.
void Report(const char* problem, const ZqString& particleName) {
  try {
    Zqcout << messagePrefix << problem << ZqPrintableText::Shown(particleName) << std::endl;
  } catch (...) {
  }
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

// Channel lines are matched to the channels by position.
void ApplyBranchingRatios(const ZqPropertyFileText& file, const ZqDecayTable& decayTable) {
  const std::vector<ZqPropertyFileText::ChannelLine>& lines = file.ChannelLines();
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const ZqPropertyFileText::ChannelLine& line = lines[index];
    if (!line.Readable()) return;
    ZqVDecayChannel* channel = decayTable.GetDecayChannel(static_cast<int>(index));
    if (channel && channel->GetNumberOfDaughters() == *line.daughterCountValue) {
      channel->SetBR(*line.ratioValue);
    }
  }
}

// A particle file open for reading, closed at the end of the scope.
class OpenedFile {
 public:
  // Opens nothing that could block or that is not a regular file of the
  // directory: a link is not followed, a pipe is opened without waiting for
  // a writer and then refused like a directory or a device.
  explicit OpenedFile(const ZqBaseDirectory::Place& place)
      : descriptor(::openat(place.Directory(), place.Name(),
                            O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC)) {
    struct stat status {};
    if (descriptor >= 0 && (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))) {
      ::close(descriptor);
      descriptor = -1;
    }
    if (descriptor >= 0) size = static_cast<std::size_t>(status.st_size);
  }
  ~OpenedFile() {
    if (descriptor >= 0) ::close(descriptor);
  }
  OpenedFile(const OpenedFile&) = delete;
  OpenedFile& operator=(const OpenedFile&) = delete;

  int Descriptor() const { return descriptor; }
  // As fstat gave it.
  std::size_t Size() const { return size; }

 private:
  int descriptor;
  std::size_t size = 0;
};

}  // namespace

struct ZqTextPPRetriever::Workspace {
  // Held open for the whole of a Retrieve.
  ZqBaseDirectory directory;
  // Kept between files so that reading a file costs no allocation once it
  // has grown to the largest file.
  std::string readBuffer;
  ZqPropertyFileText text;
  // The place of the file being read, kept for the same reason.
  ZqBaseDirectory::Place place;
};

ZqTextPPRetriever::ZqTextPPRetriever() : workspace(std::make_unique<Workspace>()) {}

ZqTextPPRetriever::~ZqTextPPRetriever() = default;

void ZqTextPPRetriever::Retrieve(const ZqString& option) try {
  SparseOption(option);
  const ZqBaseDirectory::InUse directory(workspace->directory, baseDirectory);
  ZqParticleTable::Iterator* walk = ZqParticleTable::GetParticleTable()->GetIterator();
  walk->Reset();
  while (walk->Next()) ModifyPropertyTable(walk->Value());
} catch (...) {
}

void ZqTextPPRetriever::SparseOption(const ZqString& option) {
  baseDirectory = ZqParticleFiles::BaseDirectory(option);
}

// Should memory run out, the particle counts as not retrieved (false) and
// the walk goes on with the next one; nothing escapes to the host.
bool ZqTextPPRetriever::ModifyPropertyTable(const ZqParticleDefinition* definition) try {
  if (!definition) return false;
  const ZqString& name = definition->GetParticleName();
  const ZqBaseDirectory::InUse directory(workspace->directory, baseDirectory);
  ZqBaseDirectory::Place& place = workspace->place;
  // The place's directory is closed whichever way this returns.
  struct PlaceReset {
    ZqBaseDirectory::Place& place;
    ~PlaceReset() { place.Reset(); }
  } const resetOnReturn{place};
  ZqString reason;
  if (!workspace->directory.LocateParticleFile(name, Layout::extension, place, reason)) {
    return false;
  }
  const OpenedFile file(place);
  if (file.Descriptor() < 0) return false;
  ZqParticlePropertyData* record = propertyTable->GetParticleProperty(name);
  if (!record) return false;

  // A file that cannot be read to its end is one that cannot be opened.
  const ZqWholeFile::Result read =
      ZqWholeFile::Read(file.Descriptor(), workspace->readBuffer, file.Size());
  if (read.error != 0) return false;
  const ZqDecayTable* decayTable = definition->GetDecayTable();
  ZqPropertyFileText& text = workspace->text;
  text.Read(read.text, decayTable ? static_cast<std::size_t>(decayTable->GetChannelCount()) : 0);
  using Word = ZqPropertyFileText::HeaderWord;
  const auto& readName = text.Header(Word::name);
  const std::optional<int> encoding = text.Integer(Word::encoding);
  if (!readName || readName->text != name || !encoding || *encoding != record->GetPDGEncoding()) {
    Report("particle name or encoding mismatch for ", name);
    return false;
  }
  const std::optional<Layout::QuantumNumbers> quantumNumbers = Layout::ReadQuantumNumbers(text);
  if (!quantumNumbers || *quantumNumbers != Layout::QuantumNumbersOf(*record)) {
    Report("IJPC mismatch for ", name);
    return false;
  }
  // All four values are read before any is applied, so a damaged line leaves
  // the particle as it was rather than half updated.
  const std::optional<Layout::Values> values = Layout::ReadValues(text);
  if (!values) {
    Report("unreadable property values for ", name);
    return false;
  }
  Apply(values->mass, record->GetMass(), &ZqParticlePropertyData::SetMass,
        &ZqParticlePropertyData::SetMassModified, *record);
  Apply(values->width, record->GetWidth(), &ZqParticlePropertyData::SetWidth,
        &ZqParticlePropertyData::SetWidthModified, *record);
  Apply(values->charge, record->GetCharge(), &ZqParticlePropertyData::SetCharge,
        &ZqParticlePropertyData::SetChargeModified, *record);
  Apply(values->lifetime, record->GetLifetime(), &ZqParticlePropertyData::SetLifetime,
        &ZqParticlePropertyData::SetLifetimeModified, *record);
  propertyTable->SetParticleProperty(*record);

  if (decayTable) ApplyBranchingRatios(text, *decayTable);
  return true;
} catch (...) {
  return false;
}
