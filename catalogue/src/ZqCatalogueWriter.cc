/*
 * Composes the catalogue as text: a header, one line per particle followed by one line per decay
 * channel, and a trailer with the counts. WriteCatalogue() appends to `piece`, and
 * PassOnWhenFull() hands that text to the sink and empties it between particles. FindUnwritable()
 * is the dry run: it checks the words, then composes each particle with the same AppendParticle(),
 * so the lengths it measures are those that would be written. WriteCatalogue() makes no such check
 * itself, so a caller that needs a loadable file has to ask FindUnwritable() first.
 */
#include "ZqCatalogueWriter.hh"

#include <array>
#include <utility>

#include "ZqCatalogueFormat.hh"
#include "ZqCatalogueInsertions.hh"
#include "ZqCatalogueMarks.hh"
#include "ZqDecayTable.hh"
#include "ZqNumberText.hh"
#include "ZqParticleDefinition.hh"
#include "ZqPrintableText.hh"
#include "ZqVDecayChannel.hh"

namespace {

// Large enough that writing costs one system call per many lines.
constexpr std::size_t pieceSize = 64 * 1024;

enum class WordFault { none, notOneWord, controlCharacter };

// A word must split into exactly itself when the file is read again, and
// hold nothing that the reader refuses.
WordFault CheckWord(const ZqString& word, bool commaAllowed = true) {
  // The loop below would pass an empty word, yet nothing would stand in its place on the line.
  if (word.empty()) return WordFault::notOneWord;
  for (const char c : word) {
    // Tab and line feed are control characters too, but are caught here first and so reported as
    // splitting the word.
    if (c == ' ' || c == '\t' || c == '\n' || (c == ',' && !commaAllowed)) {
      return WordFault::notOneWord;
    }
    // A plain char may be signed; without the cast, bytes from 0x80 up, as in UTF-8 text, could
    // turn negative and count as below 0x20.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return WordFault::controlCharacter;
  }
  return WordFault::none;
}

// "the name of particle 'x y' is not one word", for instance.
std::optional<ZqString> Describe(WordFault fault, const char* subject, const ZqString& particle,
                                 const char* notOneWord = "is not one word") {
  if (fault == WordFault::none) return std::nullopt;
  return std::string(subject) + " of particle '" + ZqPrintableText::Shown(particle) + "' " +
         (fault == WordFault::notOneWord ? notOneWord : "holds a control character");
}

// Stops at the first problem, in the order name, type, then channel by channel. A comma is refused
// in daughter names alone, because AppendParticle() joins those with commas: a daughter 'a,b'
// would look like two.
std::optional<ZqString> Unwritable(const ZqParticleDefinition& particle) {
  const ZqString& name = particle.GetParticleName();
  if (auto problem = Describe(CheckWord(name), "the name", name)) return problem;
  if (auto problem = Describe(CheckWord(particle.GetParticleType()), "the type", name)) {
    return problem;
  }
  const ZqDecayTable* table = particle.GetDecayTable();
  for (int i = 0; table != nullptr && i < table->GetChannelCount(); ++i) {
    const ZqVDecayChannel* channel = table->GetDecayChannel(i);
    if (auto problem =
            Describe(CheckWord(channel->GetKinematicsName()), "a kinematics name", name)) {
      return problem;
    }
    for (int d = 0; d < channel->GetNumberOfDaughters(); ++d) {
      if (auto problem = Describe(CheckWord(channel->GetDaughterName(d), false), "a daughter name",
                                  name, "is not one word without commas")) {
        return problem;
      }
    }
  }
  return std::nullopt;
}

void AppendReal(std::string& text, const char* key, double value) {
  text += key;
  text += ZqNumberText::WriteReal(value);
}

void AppendInteger(std::string& text, const char* key, long long value) {
  text += key;
  text += ZqNumberText::WriteInteger(value);
}

// All six counts are written, zeros included: {1, 0, 2, 0, 0, 0} gives "1,0,2,0,0,0".
void AppendFlavours(std::string& text, const char* key, const std::array<int, 6>& counts) {
  text += key;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    if (i != 0) text += ',';
    text += ZqNumberText::WriteInteger(counts[i]);
  }
}

}  // namespace

ZqCatalogueWriter::ZqCatalogueWriter(Sink sink) : sink(std::move(sink)) {
  // The piece is looked at only after a whole particle, so it can run past pieceSize. The extra
  // 1024 bytes take a small overrun without a new allocation; a larger one makes the string grow.
  piece.reserve(pieceSize + 1024);
}

std::optional<ZqString> ZqCatalogueWriter::FindUnwritable() {
  // Every line is composed as it would be written, so that none is written
  // that the reader would refuse as too long; reading a line in gives no
  // bound on it, since every key is written out.
  ZqCatalogueWriter probe(nullptr);
  // The probe's sink is empty and calling it would throw, so only AppendParticle(), which leaves
  // the sink alone, may be used on it.
  for (const ZqParticleDefinition* particle : ZqCatalogueInsertions::Particles()) {
    if (auto problem = Unwritable(*particle)) return problem;
    // With one particle at a time in the piece, its first line is the particle line and the others
    // are decay lines, which is what `first` relies on.
    probe.piece.clear();
    probe.AppendParticle(*particle);
    std::string_view lines = probe.piece;
    for (bool first = true; !lines.empty(); first = false) {
      // AppendParticle() ends every line with a line feed, so there is one to find. The length
      // leaves it out, and the + 1 below steps over it.
      const std::size_t length = lines.find('\n');
      if (length > ZqCatalogueFormat::maximumLineLength) {
        return std::string(first ? "the particle line" : "a decay line") + " of particle '" +
               ZqPrintableText::Shown(particle->GetParticleName(), 80) + "' would be " +
               ZqNumberText::WriteInteger(static_cast<long long>(length)) +
               " bytes long, more than the " +
               ZqNumberText::WriteInteger(ZqCatalogueFormat::maximumLineLength) +
               " that a catalogue file's line may hold";
      }
      lines.remove_prefix(length + 1);
    }
  }
  return std::nullopt;
}

bool ZqCatalogueWriter::WriteCatalogue() {
  const std::vector<const ZqParticleDefinition*> particles = ZqCatalogueInsertions::Particles();
  const std::size_t particleCount = particles.size();
  piece.clear();
  piece += ZqCatalogueFormat::writtenByTheTool;
  piece +=
      ": " + ZqNumberText::WriteInteger(static_cast<long long>(particleCount)) + " particles\n";
  piece += "# units: MeV, ns, positron charge, MeV per internal flux unit (mu)\n";
  // AppendParticle() adds to this count, so a second call on the same writer must start again from
  // zero for its trailer to be right.
  channelCount = 0;
  for (const ZqParticleDefinition* particle : particles) {
    AppendParticle(*particle);
    // A failed sink ends the writing here, so the pieces already passed on are left without a
    // trailer.
    if (!PassOnWhenFull()) return false;
  }
  // The number of channels is known only now, after all particles have been appended.
  piece += ZqCatalogueFormat::trailerStart;
  piece += ZqNumberText::WriteInteger(static_cast<long long>(particleCount));
  piece += ZqCatalogueFormat::trailerParticles;
  piece += ZqNumberText::WriteInteger(static_cast<long long>(channelCount));
  piece += ZqCatalogueFormat::trailerChannels;
  piece += '\n';
  // The rest goes out whatever its size, since it holds at least the trailer.
  const bool written = sink(piece);
  piece.clear();
  return written;
}

void ZqCatalogueWriter::AppendParticle(const ZqParticleDefinition& particle) {
  const ZqParticleProperties& p = particle.GetProperties();
  piece += "particle ";
  piece += p.name;
  AppendInteger(piece, " encoding=", p.encoding);
  piece += " type=";
  piece += p.type;
  AppendReal(piece, " mass=", p.mass);
  AppendReal(piece, " width=", p.width);
  AppendReal(piece, " charge=", p.charge);
  AppendInteger(piece, " 2J=", p.doubledSpin);
  AppendInteger(piece, " 2I=", p.doubledIsospin);
  AppendInteger(piece, " P=", p.parity);
  AppendInteger(piece, " C=", p.cParity);
  AppendReal(piece, " mu=", p.magneticMoment);
  AppendReal(piece, " lifetime=", p.lifetime);
  AppendInteger(piece, " stable=", p.stable ? 1 : 0);
  AppendInteger(piece, " shortlived=", p.shortLived ? 1 : 0);
  AppendFlavours(piece, " quarks=", p.quarks);
  AppendFlavours(piece, " antiquarks=", p.antiQuarks);
  AppendInteger(piece, " anti=", p.antiEncoding);
  // Marks are written only where there are some, so that a catalogue
  // without them is written as it always was.
  const ZqCatalogueMarks& marks = ZqCatalogueMarks::GetMarks();
  const ZqCatalogueMarks::Marks own = marks.Of(p.name);
  if (own.partialDecays) piece += " decays=partial";
  // UnknownValues() is asked only when the particle has such marks, and its answer decides: if it
  // is 0, no key is written at all.
  if (const unsigned unknown = own.unknown != 0 ? marks.UnknownValues(particle) : 0; unknown != 0) {
    piece += " unknown=";
    // The separator stays empty until a word has been written, so skipped words leave no stray
    // comma.
    const char* separator = "";
    for (const auto& [value, word] : ZqCatalogueFormat::unknownWords) {
      if ((unknown & value) == 0) continue;
      piece += separator;
      piece += word;
      separator = ",";
    }
  }
  // The upper error comes first, then the lower; the comma is passed as the key of the second
  // number.
  if (own.massError) {
    AppendReal(piece, " mass_error=", own.massError->upper);
    AppendReal(piece, ",", own.massError->lower);
  }
  if (own.widthError) {
    AppendReal(piece, " width_error=", own.widthError->upper);
    AppendReal(piece, ",", own.widthError->lower);
  }
  piece += '\n';
  const ZqDecayTable* table = particle.GetDecayTable();
  for (int i = 0; table != nullptr && i < table->GetChannelCount(); ++i) {
    const ZqVDecayChannel* channel = table->GetDecayChannel(i);
    piece += "decay ";
    piece += p.name;
    AppendReal(piece, " br=", channel->GetBR());
    piece += " kinematics=";
    piece += channel->GetKinematicsName();
    piece += " daughters=";
    for (int d = 0; d < channel->GetNumberOfDaughters(); ++d) {
      if (d != 0) piece += ',';
      piece += channel->GetDaughterName(d);
    }
    piece += '\n';
    ++channelCount;
  }
}

bool ZqCatalogueWriter::PassOnWhenFull() {
  // 65535 bytes stay, 65536 go out. As this runs between particles, a piece never ends in the
  // middle of a line.
  if (piece.size() < pieceSize) return true;
  const bool written = sink(piece);
  // The text is dropped even when the sink failed, so it is not offered a second time.
  piece.clear();
  return written;
}
