#include "ZqCatalogueReader.hh"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "ZqCatalogueFormat.hh"
#include "ZqCatalogueInsertions.hh"
#include "ZqCatalogueMarks.hh"
#include "ZqDecayChannel.hh"
#include "ZqDecayTable.hh"
#include "ZqNumberText.hh"
#include "ZqParticleDefinition.hh"
#include "ZqParticleTable.hh"
#include "ZqPrintableText.hh"

namespace {

enum ParticleKey : std::size_t {
  encoding,
  type,
  mass,
  width,
  charge,
  doubledSpin,
  doubledIsospin,
  parity,
  cParity,
  magneticMoment,
  lifetime,
  stable,
  shortLived,
  quarks,
  antiQuarks,
  antiEncoding,
  decayMark,
  unknownValues,
  massError,
  widthError,
};
constexpr std::array<std::string_view, 20> particleKeys = {
    "encoding",   "type", "mass",   "width",    "charge",     "2J",         "2I",
    "P",          "C",    "mu",     "lifetime", "stable",     "shortlived", "quarks",
    "antiquarks", "anti", "decays", "unknown",  "mass_error", "width_error"};

enum DecayKey : std::size_t { branchingRatio, kinematics, daughters };
constexpr std::array<std::string_view, 3> decayKeys = {"br", "kinematics", "daughters"};

constexpr bool IsSeparator(char c) { return c == ' ' || c == '\t'; }

// A key and its '=' as the sixteen bytes a word that begins with them holds,
// lowest byte first, with the bytes that count; no key is longer than 15.
struct KeyPattern {
  std::uint64_t low = 0;
  std::uint64_t high = 0;
  std::uint64_t lowMask = 0;
  std::uint64_t highMask = 0;
};

template <std::size_t keyCount>
constexpr std::array<KeyPattern, keyCount> PatternsOf(
    const std::array<std::string_view, keyCount>& keys) {
  std::array<KeyPattern, keyCount> patterns{};
  for (std::size_t k = 0; k < keyCount; ++k) {
    for (std::size_t i = 0; i <= keys[k].size(); ++i) {
      const std::uint64_t byte = static_cast<unsigned char>(i < keys[k].size() ? keys[k][i] : '=');
      const std::size_t shift = 8 * (i % 8);
      (i < 8 ? patterns[k].low : patterns[k].high) |= byte << shift;
      (i < 8 ? patterns[k].lowMask : patterns[k].highMask) |= std::uint64_t{0xff} << shift;
    }
  }
  return patterns;
}

template <std::size_t keyCount>
constexpr bool FitPatterns(const std::array<std::string_view, keyCount>& keys) {
  return std::all_of(keys.begin(), keys.end(), [](std::string_view key) { return key.size() < 16; });
}
static_assert(FitPatterns(particleKeys) && FitPatterns(decayKeys));

constexpr std::array<KeyPattern, particleKeys.size()> particleKeyPatterns = PatternsOf(particleKeys);
constexpr std::array<KeyPattern, decayKeys.size()> decayKeyPatterns = PatternsOf(decayKeys);

constexpr bool IsControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte < 0x20 && c != '\t') || byte == 0x7F;
}

// Lines are scanned eight bytes at a time: that, not the conversion of the
// numbers, is most of the reading when it goes one byte at a time. The
// lowest flagged byte of a word is exact, which is all that is used.
constexpr bool scanWords = std::endian::native == std::endian::little;

constexpr std::uint64_t EveryByte(unsigned char byte) { return 0x0101010101010101ULL * byte; }

std::uint64_t EightBytes(const char* at) {
  std::uint64_t word = 0;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// The high bit of each byte that is zero.
constexpr std::uint64_t ZeroBytes(std::uint64_t word) {
  return (word - EveryByte(1)) & ~word & EveryByte(0x80);
}

// The high bit of each byte below 0x20 or equal to 0x7F; bytes that are not
// control characters may be flagged only after one that is, or for a tab.
constexpr std::uint64_t MaybeControlBytes(std::uint64_t word) {
  return ((word - EveryByte(0x20)) & ~word & EveryByte(0x80)) | ZeroBytes(word ^ EveryByte(0x7F));
}

// Where the word that goes on at `from` ends: at the first blank, tab or
// other control character from there on, or at the end of the text. Words
// are thus never read across a control character, and a reader that meets
// one at a word's end refuses the line; so the line is checked for them in
// the same pass that splits it.
std::size_t FindWordEnd(std::string_view text, std::size_t from) {
  std::size_t at = from;
  if constexpr (scanWords) {
    for (; at + 8 <= text.size(); at += 8) {
      const std::uint64_t word = EightBytes(text.data() + at);
      const std::uint64_t found = ZeroBytes(word ^ EveryByte(' ')) | MaybeControlBytes(word);
      if (found != 0) return at + static_cast<std::size_t>(std::countr_zero(found)) / 8;
    }
  }
  while (at < text.size() && !IsSeparator(text[at]) && !IsControl(text[at])) ++at;
  return at;
}

// Whether a word that ends at `end` ends at a control character.
bool EndsAtControl(std::string_view text, std::size_t end) {
  return end < text.size() && IsControl(text[end]);
}

// The next word of `rest`, taken off its front; empty when none is left.
// False when a control character comes first or ends the word.
bool NextWord(std::string_view& rest, std::string_view& word) {
  std::size_t begin = 0;
  while (begin < rest.size() && IsSeparator(rest[begin])) ++begin;
  const std::size_t end = FindWordEnd(rest, begin);
  if (EndsAtControl(rest, end)) return false;
  word = rest.substr(begin, end - begin);
  rest.remove_prefix(end);
  return true;
}

bool IsBlank(std::string_view line) {
  for (const char c : line) {
    if (!IsSeparator(c)) return false;
  }
  return true;
}

// Tabs separate words; every other control character is refused, so that
// nothing invisible ends up in a name or a value.
const char* FindControlCharacter(std::string_view line) {
  std::size_t at = 0;
  if constexpr (scanWords) {
    for (; at + 8 <= line.size(); at += 8) {
      if (MaybeControlBytes(EightBytes(line.data() + at)) == 0) continue;
      for (std::size_t i = at; i < at + 8; ++i) {
        if (IsControl(line[i])) return line.data() + i;
      }
    }
  }
  for (; at < line.size(); ++at) {
    if (IsControl(line[at])) return line.data() + at;
  }
  return nullptr;
}

std::optional<std::size_t> ReadCount(std::string_view word) {
  const std::optional<int> count = ZqNumberText::ReadInteger(word);
  if (!count || *count < 0) return std::nullopt;
  return static_cast<std::size_t>(*count);
}

// The counts of a trailer line "# end: N particles, M channels".
std::optional<std::pair<std::size_t, std::size_t>> ReadTrailer(std::string_view line) {
  using namespace ZqCatalogueFormat;
  if (line.size() < trailerStart.size() + trailerChannels.size() ||
      !line.starts_with(trailerStart) || !line.ends_with(trailerChannels)) {
    return std::nullopt;
  }
  line.remove_prefix(trailerStart.size());
  line.remove_suffix(trailerChannels.size());
  const std::size_t middle = line.find(trailerParticles);
  if (middle == std::string_view::npos) return std::nullopt;
  const std::optional<std::size_t> particles = ReadCount(line.substr(0, middle));
  const std::optional<std::size_t> channels =
      ReadCount(line.substr(middle + trailerParticles.size()));
  if (!particles || !channels) return std::nullopt;
  return std::pair{*particles, *channels};
}

std::string Counted(std::size_t particles, std::size_t channels) {
  return std::to_string(particles) + " particles and " + std::to_string(channels) + " channels";
}

// Words of bad input may be of any length; a message shows the first 80
// bytes of one.
std::string Quoted(std::string_view text) { return ZqPrintableText::Quoted(text, 80); }

}  // namespace

// The key=value words of one line, each key once, as views into the line.
template <std::size_t keyCount>
class ZqCatalogueReader::KeyValues {
 public:
  KeyValues(const std::array<std::string_view, keyCount>& names,
            const std::array<KeyPattern, keyCount>& patterns, ZqCatalogueReader& reader)
      : names(names), patterns(patterns), reader(reader) {}

  bool Read(std::string_view rest) {
    while (true) {
      std::size_t begin = 0;
      while (begin < rest.size() && IsSeparator(rest[begin])) ++begin;
      if (begin == rest.size()) return true;
      rest.remove_prefix(begin);
      // Keys mostly come in the order Write gives them: a word that begins
      // with the key expected next and '=' is that key's, since no key
      // holds an '='.
      std::size_t index = next % keyCount;
      std::size_t valueBegin = names[index].size() + 1;
      if (!StartsWithKey(rest, index)) {
        const std::size_t end = FindWordEnd(rest, 0);
        if (EndsAtControl(rest, end)) return reader.FailAtControlCharacter();
        const std::string_view word = rest.substr(0, end);
        const std::size_t equals = word.find('=');
        if (equals == std::string_view::npos || equals == 0) {
          return reader.Fail(Quoted(word) + " is not key=value");
        }
        const std::string_view key = word.substr(0, equals);
        index = Find(key);
        if (index == keyCount) return reader.Fail("unknown key " + Quoted(key));
        valueBegin = equals + 1;
      }
      if (given[index]) return reader.Fail("key " + Quoted(names[index]) + " given twice");
      next = index + 1;
      given[index] = true;
      const std::size_t end = FindWordEnd(rest, valueBegin);
      if (EndsAtControl(rest, end)) return reader.FailAtControlCharacter();
      values[index] = rest.substr(valueBegin, end - valueBegin);
      rest.remove_prefix(end);
    }
  }

  bool Real(std::size_t key, double& target, bool required = false) {
    if (!given[key]) return !required || Missing(key);
    const std::optional<double> value = ZqNumberText::ReadReal(values[key]);
    if (!value) return Invalid(key, "a real number");
    target = *value;
    return true;
  }

  bool Integer(std::size_t key, int& target, bool required = false) {
    if (!given[key]) return !required || Missing(key);
    const std::optional<int> value = ZqNumberText::ReadInteger(values[key]);
    if (!value) return Invalid(key, "a decimal integer");
    target = *value;
    return true;
  }

  bool Flag(std::size_t key, bool& target) {
    if (!given[key]) return true;
    if (values[key] != "0" && values[key] != "1") return Invalid(key, "0 or 1");
    target = values[key] == "1";
    return true;
  }

  bool Flavours(std::size_t key, std::array<int, 6>& target) {
    if (!given[key]) return true;
    std::string_view rest = values[key];
    std::array<int, 6> counts{};
    for (std::size_t i = 0; i < counts.size(); ++i) {
      const std::size_t comma = i + 1 < counts.size() ? rest.find(',') : rest.size();
      const std::optional<int> count = comma == std::string_view::npos
                                           ? std::nullopt
                                           : ZqNumberText::ReadInteger(rest.substr(0, comma));
      if (!count) return Invalid(key, "six integers separated by commas");
      counts[i] = *count;
      rest.remove_prefix(comma == rest.size() ? comma : comma + 1);
    }
    target = counts;
    return true;
  }

  // `partial` or `complete`, the default.
  bool DecayMark(std::size_t key, bool& partial) {
    if (!given[key]) return true;
    if (values[key] != "partial" && values[key] != "complete") {
      return Invalid(key, "partial or complete");
    }
    partial = values[key] == "partial";
    return true;
  }

  // Some of mass, width and lifetime, separated by commas, each once.
  bool UnknownValues(std::size_t key, unsigned& bits) {
    if (!given[key]) return true;
    constexpr std::string_view expected =
        "some of mass, width and lifetime, separated by commas, each once";
    std::string_view rest = values[key];
    unsigned read = 0;
    while (true) {
      const std::size_t comma = rest.find(',');
      const std::string_view word = rest.substr(0, comma);
      const auto& words = ZqCatalogueFormat::unknownWords;
      const auto found = std::find_if(words.begin(), words.end(),
                                      [word](const auto& known) { return known.word == word; });
      if (found == words.end() || (read & found->value) != 0) return Invalid(key, expected);
      read |= found->value;
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
    bits = read;
    return true;
  }

  // An upper and a lower error: two non-negative reals separated by a comma.
  bool Errors(std::size_t key, std::optional<ZqCatalogueMarks::Errors>& target) {
    if (!given[key]) return true;
    constexpr std::string_view expected = "two reals of 0 or more separated by a comma";
    const std::string_view text = values[key];
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return Invalid(key, expected);
    const std::optional<double> upper = ZqNumberText::ReadReal(text.substr(0, comma));
    const std::optional<double> lower = ZqNumberText::ReadReal(text.substr(comma + 1));
    if (!upper || !lower || !(*upper >= 0) || !(*lower >= 0)) return Invalid(key, expected);
    target = ZqCatalogueMarks::Errors{*upper, *lower};
    return true;
  }

  template <typename Text>
  bool Word(std::size_t key, Text& target, bool required = false) {
    if (!given[key]) return !required || Missing(key);
    if (values[key].empty()) return reader.Fail("value of " + Quoted(names[key]) + " is empty");
    target = values[key];
    return true;
  }

  // Names separated by commas; an empty value is a channel without daughters.
  bool Names(std::size_t key, std::vector<std::string_view>& target) {
    if (!given[key]) return Missing(key);
    std::string_view rest = values[key];
    target.clear();
    while (!rest.empty()) {
      const std::size_t comma = rest.find(',');
      const std::string_view name = rest.substr(0, comma);
      if (name.empty() || comma + 1 == rest.size()) {
        return Invalid(key, "names separated by commas");
      }
      target.emplace_back(name);
      rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma + 1);
    }
    return true;
  }

 private:
  // Whether `text` begins with the key and its '='.
  bool StartsWithKey(std::string_view text, std::size_t index) const {
    if constexpr (scanWords) {
      if (text.size() >= 16) {
        const KeyPattern& pattern = patterns[index];
        return ((EightBytes(text.data()) ^ pattern.low) & pattern.lowMask) == 0 &&
               ((EightBytes(text.data() + 8) ^ pattern.high) & pattern.highMask) == 0;
      }
    }
    const std::string_view key = names[index];
    return text.size() > key.size() && text[key.size()] == '=' && text.starts_with(key);
  }

  // The search starts after the key found last.
  std::size_t Find(std::string_view key) const {
    for (std::size_t tried = 0; tried < keyCount; ++tried) {
      const std::size_t index = (next + tried) % keyCount;
      if (names[index] == key) return index;
    }
    return keyCount;
  }

  bool Missing(std::size_t key) {
    return reader.Fail("missing required key " + Quoted(names[key]));
  }

  bool Invalid(std::size_t key, std::string_view expected) {
    return reader.Fail("value " + Quoted(values[key]) + " of " + Quoted(names[key]) + " is not " +
                       std::string(expected));
  }

  const std::array<std::string_view, keyCount>& names;
  const std::array<KeyPattern, keyCount>& patterns;
  ZqCatalogueReader& reader;
  std::array<std::string_view, keyCount> values{};
  std::array<bool, keyCount> given{};
  std::size_t next = 0;
};

ZqCatalogueReader::ZqCatalogueReader(std::string_view sourceName)
    : sourceName(ZqPrintableText::Shown(sourceName)) {}

bool ZqCatalogueReader::ReadLine(const ZqLineSource::Line& line) {
  ++lineNumber;
  std::string_view text = line.text;
  if (lineNumber == 1 && text.starts_with(ZqCatalogueFormat::byteOrderMark)) {
    text.remove_prefix(ZqCatalogueFormat::byteOrderMark.size());
  }
  if (text.ends_with('\r')) text.remove_suffix(1);
  if (lineNumber == 1) {
    using ZqCatalogueFormat::writtenByTheTool;
    toolWritten = !line.tooLong && text.starts_with(writtenByTheTool);
    cutInTheFirstLine = !line.terminated && !line.tooLong &&
                        text.size() < writtenByTheTool.size() && writtenByTheTool.starts_with(text);
  }
  // Blank lines after the trailer leave it the last line; a trailer without
  // its line feed may be one cut within its numbers.
  if (line.tooLong || !IsBlank(text)) {
    trailer = line.terminated && !line.tooLong ? ReadTrailer(text) : std::nullopt;
  }
  if (!error.empty()) return toolWritten;
  return ReadContent(text, line.tooLong) || toolWritten;
}

bool ZqCatalogueReader::ReadContent(std::string_view text, bool tooLong) {
  lineText = text;
  if (tooLong) {
    return Fail("line longer than " + std::to_string(ZqCatalogueFormat::maximumLineLength) +
                " bytes");
  }
  // Every byte of the line is looked at on the way: blanks and tabs between
  // words, words up to the byte that ends them, keys as the bytes they are;
  // only a comment's own words are not, so a comment is searched for
  // control characters whole. Fail() looks for one in the line before
  // anything else, so that a control character is the error told, wherever
  // it stands, as it would be if the line were searched first.
  std::string_view rest = text;
  std::string_view keyword;
  if (!NextWord(rest, keyword)) return FailAtControlCharacter();
  if (keyword.empty()) return true;
  if (keyword.front() == '#') return FindControlCharacter(text) == nullptr || FailAtControlCharacter();
  std::string_view name;
  if (!NextWord(rest, name)) return FailAtControlCharacter();
  if (keyword == "particle") return ReadParticle(name, rest);
  if (keyword == "decay") return ReadDecay(name, rest);
  return Fail("unknown keyword " + Quoted(keyword));
}

bool ZqCatalogueReader::ReadParticle(std::string_view name, std::string_view rest) {
  if (name.empty()) return Fail("missing particle name");
  KeyValues keys(particleKeys, particleKeyPatterns, *this);
  if (!keys.Read(rest)) return false;
  StagedParticle& staged = particles.emplace_back();
  staged.line = lineNumber;
  ZqParticleProperties& p = staged.properties;
  const bool read =
      keys.Integer(encoding, p.encoding, true) && keys.Word(type, p.type, true) &&
      keys.Real(mass, p.mass) && keys.Real(width, p.width) && keys.Real(charge, p.charge) &&
      keys.Integer(doubledSpin, p.doubledSpin) && keys.Integer(doubledIsospin, p.doubledIsospin) &&
      keys.Integer(parity, p.parity) && keys.Integer(cParity, p.cParity) &&
      keys.Real(magneticMoment, p.magneticMoment) && keys.Real(lifetime, p.lifetime) &&
      keys.Flag(stable, p.stable) && keys.Flag(shortLived, p.shortLived) &&
      keys.Flavours(quarks, p.quarks) && keys.Flavours(antiQuarks, p.antiQuarks) &&
      keys.Integer(antiEncoding, p.antiEncoding) &&
      keys.DecayMark(decayMark, staged.marks.partialDecays) &&
      keys.UnknownValues(unknownValues, staged.marks.unknown) &&
      keys.Errors(massError, staged.marks.massError) &&
      keys.Errors(widthError, staged.marks.widthError) && GivenValuesKnown(staged);
  if (!read) {
    particles.pop_back();
    return false;
  }
  if (const auto first = particleByName.find(name); first != particleByName.end()) {
    particles.pop_back();
    return Fail("particle " + Quoted(name) + " given twice (first on line " +
                std::to_string(particles[first->second].line) + ")");
  }
  p.name.assign(name);
  if (ZqParticleTable::GetParticleTable()->FindParticle(p.name) != nullptr) {
    particles.pop_back();
    return Fail("particle " + Quoted(name) + " is already in the catalogue");
  }
  if (!pendingChannels.empty()) {
    if (const auto pending = pendingChannels.find(p.name); pending != pendingChannels.end()) {
      staged.decayTable = std::make_unique<ZqDecayTable>();
      for (PendingChannel& channel : pending->second) {
        staged.decayTable->Insert(std::move(channel.channel));
      }
      pendingChannels.erase(pending);
    }
  }
  particleByName.emplace(p.name, particles.size() - 1);
  return true;
}

// A value that the line gives cannot be one that its source does not give:
// `unknown` stands beside a 0.
bool ZqCatalogueReader::GivenValuesKnown(const StagedParticle& staged) {
  const ZqParticleProperties& p = staged.properties;
  const double given[] = {p.mass, p.width, p.lifetime};  // as unknownWords
  for (std::size_t i = 0; i < ZqCatalogueFormat::unknownWords.size(); ++i) {
    const auto& [value, word] = ZqCatalogueFormat::unknownWords[i];
    if ((staged.marks.unknown & value) == 0 || given[i] == 0) continue;
    std::string what(word);
    what += '=';
    what += ZqNumberText::WriteReal(given[i]);
    what += " is marked unknown; give it as 0 or take it out of 'unknown'";
    return Fail(what);
  }
  return true;
}

bool ZqCatalogueReader::ReadDecay(std::string_view parent, std::string_view rest) {
  if (parent.empty()) return Fail("missing parent particle name");
  KeyValues keys(decayKeys, decayKeyPatterns, *this);
  if (!keys.Read(rest)) return false;
  double ratio = 0.0;
  std::string_view kinematicsName = "phase_space";
  if (!keys.Real(branchingRatio, ratio, true) || !keys.Word(kinematics, kinematicsName) ||
      !keys.Names(daughters, daughterNames)) {
    return false;
  }
  auto channel = std::make_unique<ZqDecayChannel>(
      ZqString(kinematicsName), ratio,
      std::vector<ZqString>(daughterNames.begin(), daughterNames.end()));
  ++channelCount;
  // Decay lines mostly follow their parent's line.
  std::size_t index = particles.size() - 1;
  if (particles.empty() || particles.back().properties.name != parent) {
    const auto found = particleByName.find(parent);
    if (found == particleByName.end()) {
      pendingChannels[ZqString(parent)].push_back({lineNumber, std::move(channel)});
      return true;
    }
    index = found->second;
  }
  std::unique_ptr<ZqDecayTable>& table = particles[index].decayTable;
  if (!table) table = std::make_unique<ZqDecayTable>();
  table->Insert(std::move(channel));
  return true;
}

bool ZqCatalogueReader::Finish(std::size_t& particleCount) {
  constexpr std::string_view editedByHand =
      "; if the file was edited by hand, remove its first line";
  if (lineNumber == 0) return CutShort("the file is empty");
  if (toolWritten) {
    if (!trailer) {
      return CutShort(
          "written by zqpartutils, but its last line is not the trailer '# end: N particles, M "
          "channels'" +
          std::string(editedByHand));
    }
    if (!error.empty()) return false;
    if (trailer->first != particles.size() || trailer->second != channelCount) {
      return CutShort("its trailer counts " + Counted(trailer->first, trailer->second) +
                      ", but it holds " + Counted(particles.size(), channelCount) +
                      std::string(editedByHand));
    }
  } else if (cutInTheFirstLine) {
    return CutShort("it ends within its first line, which zqpartutils begins its files with");
  }
  return error.empty() && Commit(particleCount);
}

bool ZqCatalogueReader::Commit(std::size_t& particleCount) {
  if (!pendingChannels.empty()) {
    const PendingChannel* first = nullptr;
    const ZqString* parent = nullptr;
    for (const auto& [name, waiting] : pendingChannels) {
      if (first == nullptr || waiting.front().line < first->line) {
        first = &waiting.front();
        parent = &name;
      }
    }
    return FailAt(first->line, "no particle line names the parent " + Quoted(*parent));
  }
  // Everything that can fail is made before the first particle enters the
  // catalogue; should an insertion still fail, the particles inserted so far
  // are taken out again.
  ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  std::vector<const ZqParticleDefinition*> inserted;
  inserted.reserve(particles.size());
  ZqCatalogueMarks& marks = ZqCatalogueMarks::GetMarks();
  const auto withdraw = [&] {
    for (const ZqParticleDefinition* definition : inserted) {
      const ZqString name = definition->GetParticleName();
      marks.Set(name, {});
      catalogue->Remove(name);
    }
  };
  try {
    for (std::size_t i = 0; i < particles.size(); ++i) {
      ZqParticleDefinition* definition = catalogue->Insert(std::move(particles[i].properties));
      if (definition == nullptr) {
        withdraw();
        return FailAt(particles[i].line, "the particle is already in the catalogue");
      }
      inserted.push_back(definition);
      if (particles[i].decayTable) definition->SetDecayTable(std::move(particles[i].decayTable));
    }
    // What a particle of the same name was marked with before does not
    // hold for this one.
    for (std::size_t i = 0; i < inserted.size(); ++i) {
      marks.Set(inserted[i]->GetParticleName(), particles[i].marks);
    }
    std::vector<ZqString> names;
    names.reserve(inserted.size());
    for (const ZqParticleDefinition* definition : inserted) {
      names.push_back(definition->GetParticleName());
    }
    ZqCatalogueInsertions::Inserted(names);
  } catch (...) {
    withdraw();
    throw;
  }
  particleCount = particles.size();
  return true;
}

bool ZqCatalogueReader::Fail(std::string_view what) {
  if (FindControlCharacter(lineText) != nullptr) return FailAtControlCharacter();
  return FailAt(lineNumber, what);
}

bool ZqCatalogueReader::FailAtControlCharacter() {
  const char* control = FindControlCharacter(lineText);
  return FailAt(lineNumber, "control character " +
                                ZqPrintableText::Shown(std::string_view(control, control ? 1 : 0)));
}

bool ZqCatalogueReader::FailAt(int line, std::string_view what) {
  error = sourceName + ":" + std::to_string(line) + ": ";
  error += what;
  return false;
}

bool ZqCatalogueReader::CutShort(std::string_view why) {
  error = sourceName + ": cut short: ";
  error += why;
  return false;
}
