#include "ZqCatalogueFile.hh"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include "ZqDecayChannel.hh"
#include "ZqDecayTable.hh"
#include "ZqNumberText.hh"
#include "ZqParticleDefinition.hh"
#include "ZqParticleTable.hh"

namespace {

constexpr std::string_view separators = " \t";

struct ParticleEntry {
  ZqParticleProperties properties;
  int line = 0;
};

struct ChannelEntry {
  ZqString parent;
  int line = 0;
  double branchingRatio = 0.0;
  ZqString kinematics = "phase_space";
  std::vector<ZqString> daughters;
};

std::vector<std::string_view> SplitTokens(std::string_view line) {
  std::vector<std::string_view> tokens;
  std::string_view::size_type end = 0;
  while (true) {
    const auto begin = line.find_first_not_of(separators, end);
    if (begin == std::string_view::npos) return tokens;
    end = line.find_first_of(separators, begin);
    tokens.push_back(line.substr(begin, end == std::string_view::npos ? end : end - begin));
    if (end == std::string_view::npos) return tokens;
  }
}

std::vector<std::string_view> SplitCommas(std::string_view text) {
  std::vector<std::string_view> parts;
  while (true) {
    const auto comma = text.find(',');
    parts.push_back(text.substr(0, comma));
    if (comma == std::string_view::npos) return parts;
    text.remove_prefix(comma + 1);
  }
}

std::optional<std::array<int, 6>> ParseFlavours(std::string_view text) {
  const std::vector<std::string_view> parts = SplitCommas(text);
  if (parts.size() != 6) return std::nullopt;
  std::array<int, 6> counts{};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::optional<int> count = ZqNumberText::ReadInteger(parts[i]);
    if (!count) return std::nullopt;
    counts[i] = *count;
  }
  return counts;
}

// Reads the lines of one catalogue file into entries; nothing reaches the
// catalogue until the whole file has been read without error.
class CatalogueReader {
 public:
  explicit CatalogueReader(ZqString sourceName) : sourceName(std::move(sourceName)) {}

  bool ReadLine(std::string_view line, int number) {
    lineNumber = number;
    const std::vector<std::string_view> tokens = SplitTokens(line);
    if (tokens.empty() || tokens.front().front() == '#') return true;
    if (tokens.front() == "particle") return ReadParticle(tokens);
    if (tokens.front() == "decay") return ReadDecay(tokens);
    return Fail("unknown keyword '" + ZqString(tokens.front()) + "'");
  }

  // Checks what only the whole file can tell, then fills the catalogue.
  bool Commit(std::size_t& particleCount) {
    ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
    for (const auto& [name, entry] : particles) {
      if (catalogue->FindParticle(name) != nullptr) {
        lineNumber = entry.line;
        return Fail("particle '" + name + "' is already in the catalogue");
      }
    }
    for (const ChannelEntry& channel : channels) {
      if (particles.find(channel.parent) == particles.end()) {
        lineNumber = channel.line;
        return Fail("no particle line names the parent '" + channel.parent + "'");
      }
    }
    std::map<ZqString, std::unique_ptr<ZqDecayTable>> decayTables;
    for (ChannelEntry& channel : channels) {
      std::unique_ptr<ZqDecayTable>& table = decayTables[channel.parent];
      if (!table) table = std::make_unique<ZqDecayTable>();
      table->Insert(std::make_unique<ZqDecayChannel>(
          std::move(channel.kinematics), channel.branchingRatio, std::move(channel.daughters)));
    }
    for (auto& [name, entry] : particles) {
      ZqParticleDefinition* definition = catalogue->Insert(std::move(entry.properties));
      auto table = decayTables.find(name);
      if (definition != nullptr && table != decayTables.end()) {
        definition->SetDecayTable(std::move(table->second));
      }
    }
    particleCount = particles.size();
    return true;
  }

  bool Fail(const ZqString& what) {
    error = sourceName + ":" + std::to_string(lineNumber) + ": " + what;
    return false;
  }

  const ZqString& GetError() const { return error; }

 private:
  // The key=value tokens of a line, each key once; Take() hands out a value
  // and marks its key as known, so that what is left over is unknown.
  class KeyValues {
   public:
    bool Read(const std::vector<std::string_view>& tokens, CatalogueReader& reader) {
      for (std::size_t i = 2; i < tokens.size(); ++i) {
        const auto equals = tokens[i].find('=');
        if (equals == std::string_view::npos || equals == 0) {
          // Appended piece by piece: g++ 12 at -O3 warns wrongly about
          // "literal" + string temporaries (-Wrestrict).
          ZqString message(1, '\'');
          message.append(tokens[i]).append("' is not key=value");
          return reader.Fail(message);
        }
        const std::string_view key = tokens[i].substr(0, equals);
        if (!values.emplace(key, tokens[i].substr(equals + 1)).second) {
          return reader.Fail("key '" + ZqString(key) + "' given twice");
        }
        order.push_back(key);
      }
      return true;
    }

    std::optional<std::string_view> Take(std::string_view key) {
      auto value = values.find(key);
      if (value == values.end()) return std::nullopt;
      std::string_view text = value->second;
      values.erase(value);
      return text;
    }

    // The first key, in line order, that nobody took.
    std::optional<std::string_view> Leftover() const {
      for (std::string_view key : order) {
        if (values.count(key) != 0) return key;
      }
      return std::nullopt;
    }

   private:
    std::map<std::string_view, std::string_view, std::less<>> values;
    std::vector<std::string_view> order;
  };

  bool ReadParticle(const std::vector<std::string_view>& tokens) {
    if (tokens.size() < 2) return Fail("missing particle name");
    KeyValues keys;
    if (!keys.Read(tokens, *this)) return false;
    ParticleEntry entry;
    entry.line = lineNumber;
    ZqParticleProperties& p = entry.properties;
    p.name = ZqString(tokens[1]);
    const bool read =
        Integer(keys, "encoding", p.encoding, true) && Word(keys, "type", p.type, true) &&
        Real(keys, "mass", p.mass) && Real(keys, "width", p.width) &&
        Real(keys, "charge", p.charge) && Integer(keys, "2J", p.doubledSpin) &&
        Integer(keys, "2I", p.doubledIsospin) && Integer(keys, "P", p.parity) &&
        Integer(keys, "C", p.cParity) && Real(keys, "mu", p.magneticMoment) &&
        Real(keys, "lifetime", p.lifetime) && Flag(keys, "stable", p.stable) &&
        Flag(keys, "shortlived", p.shortLived) && Flavours(keys, "quarks", p.quarks) &&
        Flavours(keys, "antiquarks", p.antiQuarks) && Integer(keys, "anti", p.antiEncoding);
    if (!read || !NoLeftover(keys)) return false;
    const auto [previous, added] = particles.try_emplace(p.name, std::move(entry));
    if (!added) {
      return Fail("particle '" + previous->first + "' given twice (first on line " +
                  std::to_string(previous->second.line) + ")");
    }
    return true;
  }

  bool ReadDecay(const std::vector<std::string_view>& tokens) {
    if (tokens.size() < 2) return Fail("missing parent particle name");
    KeyValues keys;
    if (!keys.Read(tokens, *this)) return false;
    ChannelEntry channel;
    channel.parent = ZqString(tokens[1]);
    channel.line = lineNumber;
    if (!Real(keys, "br", channel.branchingRatio, true) ||
        !Word(keys, "kinematics", channel.kinematics) || !Daughters(keys, channel.daughters) ||
        !NoLeftover(keys)) {
      return false;
    }
    channels.push_back(std::move(channel));
    return true;
  }

  bool Missing(std::string_view key) {
    return Fail("missing required key '" + ZqString(key) + "'");
  }

  bool Invalid(std::string_view key, std::string_view value, std::string_view expected) {
    return Fail("value '" + ZqString(value) + "' of '" + ZqString(key) + "' is not " +
                ZqString(expected));
  }

  bool Real(KeyValues& keys, std::string_view key, double& target, bool required = false) {
    const std::optional<std::string_view> text = keys.Take(key);
    if (!text) return !required || Missing(key);
    const std::optional<double> value = ZqNumberText::ReadReal(*text);
    if (!value) return Invalid(key, *text, "a real number");
    target = *value;
    return true;
  }

  bool Integer(KeyValues& keys, std::string_view key, int& target, bool required = false) {
    const std::optional<std::string_view> text = keys.Take(key);
    if (!text) return !required || Missing(key);
    const std::optional<int> value = ZqNumberText::ReadInteger(*text);
    if (!value) return Invalid(key, *text, "a decimal integer");
    target = *value;
    return true;
  }

  bool Flag(KeyValues& keys, std::string_view key, bool& target) {
    const std::optional<std::string_view> text = keys.Take(key);
    if (!text) return true;
    if (*text != "0" && *text != "1") return Invalid(key, *text, "0 or 1");
    target = *text == "1";
    return true;
  }

  bool Flavours(KeyValues& keys, std::string_view key, std::array<int, 6>& target) {
    const std::optional<std::string_view> text = keys.Take(key);
    if (!text) return true;
    const std::optional<std::array<int, 6>> counts = ParseFlavours(*text);
    if (!counts) return Invalid(key, *text, "six integers separated by commas");
    target = *counts;
    return true;
  }

  bool Word(KeyValues& keys, std::string_view key, ZqString& target, bool required = false) {
    const std::optional<std::string_view> text = keys.Take(key);
    if (!text) return !required || Missing(key);
    if (text->empty()) return Fail("value of '" + ZqString(key) + "' is empty");
    target = ZqString(*text);
    return true;
  }

  bool Daughters(KeyValues& keys, std::vector<ZqString>& target) {
    const std::optional<std::string_view> text = keys.Take("daughters");
    if (!text) return Missing("daughters");
    if (text->empty()) return true;
    for (std::string_view name : SplitCommas(*text)) {
      if (name.empty()) return Invalid("daughters", *text, "names separated by commas");
      target.emplace_back(name);
    }
    return true;
  }

  bool NoLeftover(const KeyValues& keys) {
    const std::optional<std::string_view> unknown = keys.Leftover();
    return !unknown || Fail("unknown key '" + ZqString(*unknown) + "'");
  }

  ZqString sourceName;
  int lineNumber = 0;
  ZqString error;
  // Keyed by name: a name given twice is found at once, and the catalogue
  // receives the particles in its own order anyway.
  std::map<ZqString, ParticleEntry> particles;
  std::vector<ChannelEntry> channels;
};

ZqString Real(double value) {
  std::array<char, 64> text{};
  std::snprintf(text.data(), text.size(), "%.17g", value);
  return text.data();
}

ZqString Flavours(const std::array<int, 6>& counts) {
  ZqString text;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    if (i != 0) text += ',';
    text += std::to_string(counts[i]);
  }
  return text;
}

// A word that splits into exactly itself when the file is read again.
bool IsOneToken(const ZqString& word, bool commaAllowed = true) {
  return !word.empty() && word.find_first_of(commaAllowed ? " \t\n" : " \t\n,") == ZqString::npos;
}

void WriteParticle(std::ostream& out, const ZqParticleDefinition& particle) {
  const ZqParticleProperties& p = particle.GetProperties();
  out << "particle " << p.name << " encoding=" << p.encoding << " type=" << p.type
      << " mass=" << Real(p.mass) << " width=" << Real(p.width) << " charge=" << Real(p.charge)
      << " 2J=" << p.doubledSpin << " 2I=" << p.doubledIsospin << " P=" << p.parity
      << " C=" << p.cParity << " mu=" << Real(p.magneticMoment) << " lifetime=" << Real(p.lifetime)
      << " stable=" << (p.stable ? 1 : 0) << " shortlived=" << (p.shortLived ? 1 : 0)
      << " quarks=" << Flavours(p.quarks) << " antiquarks=" << Flavours(p.antiQuarks)
      << " anti=" << p.antiEncoding << '\n';
  const ZqDecayTable* table = particle.GetDecayTable();
  for (int i = 0; table != nullptr && i < table->GetChannelCount(); ++i) {
    const ZqVDecayChannel* channel = table->GetDecayChannel(i);
    out << "decay " << p.name << " br=" << Real(channel->GetBR())
        << " kinematics=" << channel->GetKinematicsName() << " daughters=";
    for (int d = 0; d < channel->GetNumberOfDaughters(); ++d) {
      out << (d == 0 ? "" : ",") << channel->GetDaughterName(d);
    }
    out << '\n';
  }
}

std::optional<ZqString> Unwritable(const ZqParticleDefinition& particle) {
  const ZqString& name = particle.GetParticleName();
  if (!IsOneToken(name)) return "the name of particle '" + name + "' is not one word";
  if (!IsOneToken(particle.GetParticleType())) {
    return "the type of particle '" + name + "' is not one word";
  }
  const ZqDecayTable* table = particle.GetDecayTable();
  for (int i = 0; table != nullptr && i < table->GetChannelCount(); ++i) {
    const ZqVDecayChannel* channel = table->GetDecayChannel(i);
    if (!IsOneToken(channel->GetKinematicsName())) {
      return "a kinematics name of particle '" + name + "' is not one word";
    }
    for (int d = 0; d < channel->GetNumberOfDaughters(); ++d) {
      if (!IsOneToken(channel->GetDaughterName(d), false)) {
        return "a daughter name of particle '" + name + "' is not one word without commas";
      }
    }
  }
  return std::nullopt;
}

}  // namespace

ZqCatalogueFile::LoadResult ZqCatalogueFile::Load(const ZqString& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) return {.loaded = false, .error = path + ": cannot be opened"};
  return Load(in, path);
}

ZqCatalogueFile::LoadResult ZqCatalogueFile::Load(std::istream& in, const ZqString& sourceName) {
  CatalogueReader reader(sourceName);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    if (!reader.ReadLine(line, ++number)) return {.loaded = false, .error = reader.GetError()};
  }
  // getline stops on end of file as well as on a read error (a directory
  // opens like a file but cannot be read).
  if (in.bad() || !in.eof()) return {.loaded = false, .error = sourceName + ": cannot be read"};
  LoadResult result;
  result.loaded = reader.Commit(result.particleCount);
  result.error = result.loaded ? ZqString() : reader.GetError();
  if (!result.loaded) result.particleCount = 0;
  return result;
}

ZqCatalogueFile::WriteResult ZqCatalogueFile::Write(std::ostream& out) {
  ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  // Composed whole first, so that a particle that cannot be written leaves
  // the stream untouched instead of half a catalogue.
  std::ostringstream text;
  text << "# Zelqar particle catalogue: " << catalogue->Size() << " particles\n"
       << "# units: MeV, ns, positron charge, MeV per internal flux unit (mu)\n";
  ZqParticleTable::Iterator* walk = catalogue->GetIterator();
  walk->Reset();
  while (walk->Next()) {
    const ZqParticleDefinition& particle = *walk->Value();
    if (const std::optional<ZqString> problem = Unwritable(particle)) {
      return {.written = false, .error = *problem};
    }
    WriteParticle(text, particle);
  }
  out << text.str() << std::flush;
  if (!out) return {.written = false, .error = "the catalogue could not be written"};
  return {.written = true, .error = {}};
}
