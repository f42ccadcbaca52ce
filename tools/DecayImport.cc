/*
 * Replaces decay tables in the catalogue with those of a decay file and keeps a before-and-after
 * record of each replacement. Apply checks, opens and parses the file, then walks its tables once,
 * building a new table for each particle the catalogue holds and setting aside the names it lacks.
 * Report only formats what Apply stored, so it has to come after it. Apply appends to its lists
 * without clearing them, so call it once per object. The names of changed particles also go into a
 * set shared by the whole process, which TablesFromDecayFiles exposes.
 */
#include "DecayImport.hh"

#include <cerrno>
#include <fstream>
#include <memory>
#include <ostream>
#include <utility>

#include "InputFile.hh"
#include "ToolMessages.hh"
#include "WrittenFileAudit.hh"
#include "ZqCatalogueMarks.hh"
#include "ZqDecayChannel.hh"
#include "ZqDecayTable.hh"
#include "ZqParticleDefinition.hh"
#include "ZqVDecayChannel.hh"

namespace ZqTool {

namespace {

// One set for the whole run, made on first use; further imports add to it, and a name already
// there is kept once.
std::set<std::string>& ImportedTables() {
  static std::set<std::string> names;
  return names;
}

// A null channel counts in GetChannelCount but adds nothing here.
double SumOf(const ZqDecayTable& table) {
  double sum = 0.0;
  for (int i = 0; i < table.GetChannelCount(); ++i) {
    if (const ZqVDecayChannel* channel = table.GetDecayChannel(i)) sum += channel->GetBR();
  }
  return sum;
}

std::string Channels(int count) {
  return std::to_string(count) + (count == 1 ? " channel" : " channels");
}

std::string Sum(double sum) { return FormatReal(sum, "%.4f"); }

std::vector<std::string> Shown(const std::vector<ZqString>& names) {
  std::vector<std::string> shown;
  shown.reserve(names.size());
  for (const ZqString& name : names) shown.push_back(Printable(name));
  return shown;
}

}  // namespace

DecayImport::DecayImport(std::string path, bool normalise, bool nameEveryName, int verbose)
    : path(std::move(path)), normalise(normalise), nameEveryName(nameEveryName), verbose(verbose) {}

bool DecayImport::Apply() {
  // Refused before it is opened for reading, so that a pipe or a device
  // cannot keep the tool waiting or reading for ever.
  if (const std::optional<std::string> problem = InputFileProblem(path)) {
    Error(Printable(path) + ": " + *problem);
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Error(Printable(path) + ": cannot be opened: " + SystemReason(errno));
    return false;
  }
  file = ZqDecayFile::Read(in, path);
  if (!file.read) {
    Error(file.error + "; nothing applied");
    return false;
  }
  // Notes do not stop the import; the tables are still applied after them.
  for (const ZqString& note : file.notes) Error(note);
  for (const ZqDecayFile::Table& table : file.tables) {
    if (table.particle == nullptr) {
      notHeld.push_back(table.name);
      continue;
    }
    TableChange change{.particle = table.particle->GetParticleName()};
    // Copied out now, because SetDecayTable below puts another table in this one's place.
    if (const ZqDecayTable* old = table.particle->GetDecayTable()) {
      change.hadTable = true;
      change.fromChannels = old->GetChannelCount();
      change.fromSum = SumOf(*old);
    }
    double sum = 0.0;
    for (const ZqDecayFile::Channel& channel : table.channels) sum += channel.branchingRatio;
    if (normalise && sum == 0.0 && !table.channels.empty()) {
      Error(Printable(path) + ":" + std::to_string(table.line) + ": the ratios of " +
            Printable(table.name) + " sum to 0 and are kept as written");
    }
    // Ratios 0.2 and 0.3 sum to 0.5, so scale is 2 and they become 0.4 and 0.6. A sum that is not
    // above 0 leaves scale at 1, which avoids dividing by zero.
    const double scale = normalise && sum > 0.0 ? 1.0 / sum : 1.0;
    auto decayTable = std::make_unique<ZqDecayTable>();
    for (const ZqDecayFile::Channel& channel : table.channels) {
      decayTable->Insert(std::make_unique<ZqDecayChannel>(
          channel.kinematicsName, channel.branchingRatio * scale, channel.daughterNames, verbose));
    }
    // Has to be read before decayTable is moved from below. The sum is taken over the scaled
    // channels, so it shows what was stored; a Decay without channels gives 0 and 0.
    change.toChannels = decayTable->GetChannelCount();
    change.toSum = SumOf(*decayTable);
    // A Decay without channels leaves the particle without a table, which
    // is how the catalogue tells a particle that does not decay.
    table.particle->SetDecayTable(table.channels.empty() ? nullptr : std::move(decayTable));
    // The file's table is the particle's whole table, as the file gives it.
    ZqCatalogueMarks::GetMarks().SetPartial(change.particle, false);
    ImportedTables().insert(change.particle);
    changes.push_back(std::move(change));
  }
  return true;
}

void DecayImport::Report(std::ostream& out) const {
  std::size_t replaced = 0;
  std::size_t channels = 0;
  for (const TableChange& change : changes) {
    out << Printable(change.particle) << ": "
        << (change.hadTable ? Channels(change.fromChannels) + ", sum " + Sum(change.fromSum)
                            : std::string("no decay table"))
        << " -> " << Channels(change.toChannels) << ", sum " << Sum(change.toSum) << '\n';
    // With three changes of which one had a table, the closing line says 1 replaced, 2 new. The
    // count never exceeds the number of changes, so the unsigned subtraction below cannot wrap.
    if (change.hadTable) ++replaced;
    channels += static_cast<std::size_t>(change.toChannels);
  }
  const std::size_t tables = changes.size();
  out << tables << (tables == 1 ? " decay table" : " decay tables") << " taken from "
      << Printable(path) << ": " << replaced << " replaced, " << tables - replaced << " new, "
      << channels << (channels == 1 ? " channel" : " channels") << '\n';
  if (!notHeld.empty()) {
    out << "the catalogue holds no particle for " << notHeld.size() << " of the file's decays: "
        << NameList(Shown(notHeld), nameEveryName) << '\n';
  }
  if (!file.aliasDecays.empty()) {
    const std::size_t count = file.aliasDecays.size();
    out << count << (count == 1 ? " decay is of an alias" : " decays are of aliases")
        << ", which decay on their own and change no particle's table: "
        << NameList(Shown(file.aliasDecays), nameEveryName) << '\n';
  }
  if (!file.unresolvedDaughters.empty()) {
    const std::size_t count = file.unresolvedDaughters.size();
    out << count << (count == 1 ? " daughter name maps" : " daughter names map")
        << " to no particle of the catalogue and " << (count == 1 ? "is" : "are")
        << " kept as written: " << NameList(Shown(file.unresolvedDaughters), nameEveryName)
        << '\n';
  }
}

// A reference to the live set: an import that runs later is seen through it.
const std::set<std::string>& TablesFromDecayFiles() { return ImportedTables(); }

}  // namespace ZqTool
