#include "ZqTextPPRetriever.hh"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "ZqDecayTable.hh"
#include "ZqNumberText.hh"
#include "ZqLineWriter.hh"
#include "ZqParticleDefinition.hh"
#include "ZqParticleFiles.hh"
#include "ZqParticlePropertyData.hh"
#include "ZqParticlePropertyTable.hh"
#include "ZqParticleTable.hh"
#include "ZqVDecayChannel.hh"
#include "Zqcout.hh"

namespace {

constexpr const char* messagePrefix = "ZqTextPPRetriever::ModifyPropertyTable:   ";

// Reads a property file token by token as a stream would with the classic
// white space, but out of one buffer: the file is taken in large chunks and
// tokens are views into them, so no token costs a string of its own.
class PropertyFileReader {
 public:
  PropertyFileReader(std::istream& in, std::string& buffer, const ZqString& path)
      : in(in), buffer(buffer), path(path) {}

  // Only a regular file can be a property file: a directory reads as
  // nothing and a device such as /dev/zero as one endless token. Asked only
  // when a file is refused or is larger than property files are, so that an
  // ordinary file costs no status query.
  bool IsRegularFile() {
    if (!regularKnown) {
      std::error_code notRegular;
      regular = std::filesystem::is_regular_file(path, notRegular);
      regularKnown = true;
    }
    return regular;
  }

  std::optional<std::string_view> ReadToken() {
    while (true) {
      while (position < filled && ZqNumberText::IsBlank(buffer[position])) ++position;
      if (position < filled) break;
      std::size_t consumed = position;
      if (!Refill(consumed)) return std::nullopt;
    }
    std::size_t start = position;
    while (true) {
      while (position < filled && !ZqNumberText::IsBlank(buffer[position])) ++position;
      if (position < filled || !Refill(start)) break;
    }
    return std::string_view(buffer.data() + start, position - start);
  }

  // A hand-edited file may hold anything; only a token that is a number as a
  // whole counts, so "12abc" is not silently taken as 12.
  std::optional<double> ReadReal() {
    const std::optional<std::string_view> token = ReadToken();
    return token ? ZqNumberText::ReadReal(*token) : std::nullopt;
  }

  std::optional<int> ReadInteger() {
    const std::optional<std::string_view> token = ReadToken();
    return token ? ZqNumberText::ReadInteger(*token) : std::nullopt;
  }

  // Passes over the rest of the current line, its line feed included.
  void SkipLine() {
    while (true) {
      const void* lineFeed = std::memchr(buffer.data() + position, '\n', filled - position);
      if (lineFeed) {
        position = static_cast<std::size_t>(static_cast<const char*>(lineFeed) - buffer.data()) + 1;
        return;
      }
      position = filled;
      std::size_t consumed = position;
      if (!Refill(consumed)) return;
    }
  }

 private:
  // Property files are a few hundred bytes, so one chunk is normally the
  // whole file; a longer file is still read with bounded memory.
  static constexpr std::size_t chunkSize = 16384;

  // Appends the next chunk of the file, first dropping what lies before
  // `keep`, which is moved to the front (and `keep` with it). False once the
  // file has nothing more to give.
  bool Refill(std::size_t& keep) {
    if (exhausted) return false;
    if (filled > 0 && !IsRegularFile()) {
      exhausted = true;
      return false;
    }
    if (keep > 0) {
      std::memmove(buffer.data(), buffer.data() + keep, filled - keep);
      filled -= keep;
      position -= keep;
      keep = 0;
    }
    // One spare byte behind the data, for terminating the last token.
    if (buffer.size() < filled + chunkSize + 1) buffer.resize(filled + chunkSize + 1);
    in.read(buffer.data() + filled, static_cast<std::streamsize>(chunkSize));
    const auto got = static_cast<std::size_t>(in.gcount());
    filled += got;
    // A short read means the end of the file (or an error); asking again
    // would only cost another system call.
    if (got < chunkSize) exhausted = true;
    return got > 0;
  }

  std::istream& in;
  std::string& buffer;
  const ZqString& path;
  bool regularKnown = false;
  bool regular = false;
  std::size_t position = 0;
  std::size_t filled = 0;
  bool exhausted = false;
};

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

bool MatchesQuantumNumbers(PropertyFileReader& in, const ZqParticlePropertyData& record) {
  for (const int expected : {record.GetDoubledIsospin(), record.GetDoubledSpin(),
                             record.GetParity(), record.GetCParity()}) {
    const std::optional<int> read = in.ReadInteger();
    if (!read || *read != expected) return false;
  }
  return true;
}

// Channel lines are matched to the channels by position. Only the branching
// ratio and the daughter count are read; the rest of each line is for people.
void ApplyBranchingRatios(PropertyFileReader& in, const ZqDecayTable& decayTable) {
  for (int index = 0; index < decayTable.GetChannelCount(); ++index) {
    const std::optional<double> ratio = in.ReadReal();
    if (!ratio) return;
    const std::optional<int> daughters = in.ReadInteger();
    if (!daughters) return;
    in.SkipLine();
    ZqVDecayChannel* channel = decayTable.GetDecayChannel(index);
    if (channel && channel->GetNumberOfDaughters() == *daughters) channel->SetBR(*ratio);
  }
}

}  // namespace

ZqTextPPRetriever::ZqTextPPRetriever() {
  // Unbuffered: the reader takes each file in chunks of its own, straight
  // from the file, so the stream's buffer would only be an extra copy.
  file.rdbuf()->pubsetbuf(nullptr, 0);
}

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
  // One stream serves every file, because setting a stream up costs more
  // than reading a property file; it is closed again whichever way this
  // returns.
  file.clear();
  file.open(path);
  const ZqFileStreamCloser closeOnReturn(file);
  if (!file) return false;
  ZqParticlePropertyData* record = propertyTable->GetParticleProperty(name);
  if (!record) return false;

  PropertyFileReader in(file, readBuffer, path);
  // What is not a regular file is passed over like a file that cannot be
  // opened, without a message.
  const auto refuse = [&in, &name](const char* problem) {
    if (in.IsRegularFile()) Report(problem, name);
    return false;
  };
  const std::optional<std::string_view> nameRead = in.ReadToken();
  const std::optional<int> encoding = nameRead ? in.ReadInteger() : std::nullopt;
  if (!nameRead || *nameRead != name || !encoding || *encoding != record->GetPDGEncoding()) {
    return refuse("particle name or encoding mismatch for ");
  }
  if (!MatchesQuantumNumbers(in, *record)) return refuse("IJPC mismatch for ");

  // All four values are read before any is applied, so a damaged line leaves
  // the particle as it was rather than half updated.
  const std::optional<double> massGeV = in.ReadReal();
  const std::optional<double> widthGeV = massGeV ? in.ReadReal() : std::nullopt;
  const std::optional<double> charge = widthGeV ? in.ReadReal() : std::nullopt;
  const std::optional<double> lifetimeSeconds = charge ? in.ReadReal() : std::nullopt;
  if (!lifetimeSeconds) return refuse("unreadable property values for ");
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
