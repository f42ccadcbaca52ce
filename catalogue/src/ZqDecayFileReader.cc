/*
 * Walks the words of a decay file once and builds decay tables under the names the file uses.
 * Read() looks up the keyword at `at`, checks its arguments and calls the method for that
 * statement; methods for statements of open length return the position after them in `next`.
 * Aliases, conjugates, defined names and model aliases take effect from their statement on, so the
 * order of the file matters. Resolve() is meant for after a successful Read() and maps the
 * collected names to catalogue particles.
 */
#include "ZqDecayFileReader.hh"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "ZqNumberText.hh"
#include "ZqParticleDefinition.hh"
#include "ZqParticleTable.hh"
#include "ZqPrintableText.hh"

namespace {

// The statements the reader knows, with the words each takes after its
// keyword. Decay takes its channels up to Enddecay as well, ModelAlias its
// model's words up to ';'.
struct Statement {
  std::string_view keyword;
  std::size_t arguments;
  std::string_view usage;
};

// Read() has no branch for some of these, such as SetLineshapePW; they are listed so that their
// argument count lets it step over them without a note.
constexpr std::array<Statement, 16> statements{{
    {"Decay", 1, "Decay NAME"},
    {"Enddecay", 0, "Enddecay"},
    {"CDecay", 1, "CDecay NAME"},
    {"CopyDecay", 2, "CopyDecay NAME OTHER"},
    {"Alias", 2, "Alias ALIAS NAME"},
    {"ChargeConj", 2, "ChargeConj NAME ANTI"},
    {"Define", 2, "Define NAME VALUE"},
    {"ModelAlias", 1, "ModelAlias NAME MODEL...;"},
    {"SetLineshapePW", 4, "SetLineshapePW PARENT DAUGHTER DAUGHTER WAVE"},
    {"JetSetPar", 1, "JetSetPar SETTING"},
    {"PythiaGenericParam", 1, "PythiaGenericParam SETTING"},
    {"PythiaAliasParam", 1, "PythiaAliasParam SETTING"},
    {"PythiaBothParam", 1, "PythiaBothParam SETTING"},
    {"yesPhotos", 0, "yesPhotos"},
    {"noPhotos", 0, "noPhotos"},
    {"End", 0, "End"},
}};

const Statement* FindStatement(std::string_view word) {
  for (const Statement& statement : statements) {
    if (statement.keyword == word) return &statement;
  }
  return nullptr;
}

// The keywords that cannot stand inside a channel: one of them there means
// that the channel lacks its ';' or the decay its Enddecay.
bool EndsABlock(std::string_view word) {
  // Other keywords are not looked for inside a channel: an Alias there is taken as a word like any
  // other.
  return word == "Enddecay" || word == "Decay" || word == "CDecay" || word == "CopyDecay" ||
         word == "End";
}

ZqString Quoted(std::string_view word) {
  constexpr std::size_t longestShown = 64;
  return ZqPrintableText::Quoted(word, longestShown);
}

}  // namespace

// The source name is made printable once here, so that messages can use it as it is.
ZqDecayFileReader::ZqDecayFileReader(const ZqDecayFileWords& words, std::string_view sourceName,
                                     const ZqEvtGenNames& names)
    : words(words), sourceName(ZqPrintableText::Shown(sourceName)), names(names) {}

bool ZqDecayFileReader::IsKeyword(std::string_view word) const {
  return FindStatement(word) != nullptr;
}

bool ZqDecayFileReader::IsDaughter(std::string_view word) const {
  // Only aliases declared so far count, so an Alias statement has to come before the channels that
  // use it.
  return names.Code(word).has_value() || aliases.count(word) != 0;
}

bool ZqDecayFileReader::IsParameter(std::string_view word) const {
  return ZqNumberText::ReadReal(word).has_value() || defined.count(word) != 0;
}

// Returns false in all cases, so that callers can record the error and leave in one statement.
bool ZqDecayFileReader::Fail(std::size_t line, const ZqString& what) {
  error = sourceName + ":" + std::to_string(line) + ": " + what;
  return false;
}

bool ZqDecayFileReader::Arguments(std::size_t at, std::size_t count) {
  for (std::size_t i = 1; i <= count; ++i) {
    // A ';' counts as a missing word: "CopyDecay X ;" fails at the second argument. The end of the
    // file is tested first, which keeps Word() within range.
    if (at + i >= words.Count() || Word(at + i) == ";") {
      // Not null, because Read() calls this only for a word it has found among the statements.
      const Statement* statement = FindStatement(Word(at));
      return Fail(words.Line(at), ZqString(Word(at)) + " needs " + std::to_string(count) +
                                      (count == 1 ? " word" : " words") + " after it: " +
                                      ZqString(statement->usage));
    }
  }
  return true;
}

bool ZqDecayFileReader::Read() {
  const std::size_t count = words.Count();
  std::size_t at = 0;
  while (at < count) {
    const std::string_view word = Word(at);
    const Statement* statement = FindStatement(word);
    // This has to come before the test for unknown words, since ';' is no keyword and would
    // otherwise be noted as one.
    if (word == ";") {
      ++at;
      continue;
    }
    if (statement == nullptr) {
      // Only the first appearance of an unknown word gives a note; later ones are passed over
      // silently.
      if (unknownKeywords.insert(ZqString(word)).second) {
        notes.push_back(sourceName + ":" + std::to_string(words.Line(at)) + ": " + Quoted(word) +
                        " is no statement that changes decay tables; passed over up to the next"
                        " statement");
      }
      // The skip runs to the next keyword and does not stop at ';'.
      for (++at; at < count && !IsKeyword(Word(at)); ++at) {
      }
      continue;
    }
    // Whatever follows End is not looked at. A file without End is accepted too, as the loop then
    // runs out of words.
    if (word == "End") return true;
    if (word == "Enddecay") return Fail(words.Line(at), "Enddecay without a Decay before it");
    // The branches below use Word(at + 1) and Word(at + 2) without a check of their own and depend
    // on this one.
    if (!Arguments(at, statement->arguments)) return false;
    // CopyDecay at word 10 takes two words, so the next statement begins at 13. ReadDecay() and
    // ReadModelAlias() move `next` further, past their blocks.
    std::size_t next = at + 1 + statement->arguments;
    if (word == "Decay") {
      if (!ReadDecay(at, next)) return false;
    } else if (word == "CDecay") {
      if (!ReadConjugateDecay(at)) return false;
    } else if (word == "CopyDecay") {
      if (!ReadCopyDecay(at)) return false;
    } else if (word == "Alias") {
      // An alias of an alias is resolved at once: after "Alias B C", "Alias A B" stores A as C.
      // One lookup in Particle() is therefore enough, and a later change of B leaves A alone.
      aliases[ZqString(Word(at + 1))] = ZqString(Particle(Word(at + 2)));
    } else if (word == "ChargeConj") {
      const ZqString name(Word(at + 1)), anti(Word(at + 2));
      // Stored both ways, so that either name finds the other.
      conjugates[name] = anti;
      conjugates[anti] = name;
    } else if (word == "Define") {
      // The value is not kept; IsParameter() needs only the name to tell where a model's
      // parameters begin.
      defined.insert(ZqString(Word(at + 1)));
    } else if (word == "ModelAlias") {
      if (!ReadModelAlias(at, next)) return false;
    }
    at = next;
  }
  return true;
}

bool ZqDecayFileReader::ReadDecay(std::size_t at, std::size_t& next) {
  const ZqString name(Word(at + 1));
  const std::size_t line = words.Line(at);
  Table table{name, line, aliases.count(name) != 0, {}};
  std::size_t i = at + 2;
  while (true) {
    if (i >= words.Count()) return Fail(line, "Decay " + Quoted(name) + " has no Enddecay");
    const std::string_view word = Word(i);
    if (word == "Enddecay") break;
    if (word == ";") {
      ++i;
      continue;
    }
    // A keyword where a channel should begin means that the block was never closed.
    if (IsKeyword(word)) {
      return Fail(line, "Decay " + Quoted(name) + " has no Enddecay before " + ZqString(word) +
                            " at line " + std::to_string(words.Line(i)));
    }
    Channel channel;
    // `i` is passed both by value as the start and by reference as `next`, so the channel's start
    // stays fixed while `i` moves past its ';'.
    if (!ReadChannel(name, i, i, channel)) return false;
    table.channels.push_back(std::move(channel));
  }
  next = i + 1;
  // The table is stored only once its Enddecay has been seen.
  SetTable(std::move(table), "Decay");
  return true;
}

// Splits one channel into ratio, daughters and model. With X and Y known as particles, "0.5 X Y A
// B 1.0 ;" gives the ratio 0.5, the daughters X and Y and the kinematics name "A_B"; the parameter
// 1.0 is dropped.
bool ZqDecayFileReader::ReadChannel(const ZqString& parent, std::size_t at, std::size_t& next,
                                    Channel& channel) {
  const std::size_t line = words.Line(at);
  const std::string of = " of a channel of " + Quoted(parent);
  const std::optional<double> ratio = ZqNumberText::ReadReal(Word(at));
  if (!ratio) return Fail(line, "the branching ratio " + Quoted(Word(at)) + of + " is not a number");
  // Written as a negation so that a NaN, for which every comparison is false, is refused as well.
  if (!(*ratio >= 0) || std::isinf(*ratio)) {
    return Fail(line, "the branching ratio " + Quoted(Word(at)) + of + " is not a number of 0 or more");
  }
  channel.branchingRatio = *ratio;
  // The closing ';' is found first, so that the loops below, bounded by `end`, cannot run into the
  // next channel.
  std::size_t end = at + 1;
  for (; end < words.Count() && Word(end) != ";"; ++end) {
    if (EndsABlock(Word(end))) {
      return Fail(line, "the channel of " + Quoted(parent) + " that begins here has no ';' before " +
                            ZqString(Word(end)) + " at line " + std::to_string(words.Line(end)));
    }
  }
  if (end == words.Count()) {
    return Fail(line, "the channel of " + Quoted(parent) + " that begins here has no ';'");
  }
  // No daughter at all is a channel whose model makes them (PYTHIA).
  std::size_t i = at + 1;
  // The first word that is neither a known particle nor an alias ends the daughters and begins the
  // model, so an undeclared name lands in the model.
  for (; i < end && IsDaughter(Word(i)); ++i) channel.daughters.emplace_back(Word(i));
  // The model's words, with every model alias standing for its own.
  std::vector<std::string_view> model;
  for (; i < end; ++i) {
    // The expansion goes one level deep: words that come out of an alias are not looked up again.
    const auto alias = modelAliases.find(Word(i));
    if (alias == modelAliases.end()) {
      model.push_back(Word(i));
    } else {
      model.insert(model.end(), alias->second.begin(), alias->second.end());
    }
  }
  // The name ends at the first parameter; words after it are left out even if they are not
  // parameters.
  for (const std::string_view word : model) {
    if (IsParameter(word)) break;
    if (!channel.kinematicsName.empty()) channel.kinematicsName += '_';
    channel.kinematicsName += word;
  }
  if (channel.kinematicsName.empty()) {
    return Fail(line, "a channel of " + Quoted(parent) + " has no model" +
                          (model.empty() ? ZqString() : " before its parameter " + Quoted(model[0])));
  }
  next = end + 1;
  return true;
}

bool ZqDecayFileReader::ReadConjugateDecay(std::size_t at) {
  const ZqString name(Word(at + 1));
  const std::size_t line = words.Line(at);
  const ZqString anti = Conjugate(name);
  // Conjugate() gives back the name itself both for a self-conjugate particle and for a name it
  // does not know; the message tells the two apart.
  if (anti == name) {
    return Fail(line, "CDecay " + Quoted(name) + ": " +
                          (IsDaughter(name) || conjugates.count(name) != 0
                               ? Quoted(name) + " is its own charge conjugate"
                               : Quoted(name) +
                                     " is no particle name and no alias, and has no ChargeConj"));
  }
  const auto found = tableOf.find(anti);
  if (found == tableOf.end()) {
    return Fail(line, "CDecay " + Quoted(name) + ": its charge conjugate " + Quoted(anti) +
                          " has no decay before this line");
  }
  // The channels are copied, so a later statement that replaces the conjugate's table does not
  // change this one. Ratios and kinematics names stay as they are; only the daughters are
  // conjugated.
  Table table{name, line, aliases.count(name) != 0, tables[found->second].channels};
  for (Channel& channel : table.channels) {
    for (ZqString& daughter : channel.daughters) daughter = Conjugate(daughter);
  }
  SetTable(std::move(table), "CDecay");
  return true;
}

bool ZqDecayFileReader::ReadCopyDecay(std::size_t at) {
  const ZqString name(Word(at + 1)), other(Word(at + 2));
  const std::size_t line = words.Line(at);
  const auto found = tableOf.find(other);
  if (found == tableOf.end()) {
    return Fail(line, "CopyDecay " + Quoted(name) + " " + Quoted(other) + ": " + Quoted(other) +
                          " has no decay before this line");
  }
  // The source is looked up by the name as written, without resolving aliases, and its channels
  // are copied before SetTable() can change `tables`.
  SetTable(Table{name, line, aliases.count(name) != 0, tables[found->second].channels},
           "CopyDecay");
  return true;
}

bool ZqDecayFileReader::ReadModelAlias(std::size_t at, std::size_t& next) {
  const ZqString name(Word(at + 1));
  std::vector<ZqString> model;
  std::size_t i = at + 2;
  for (; i < words.Count() && Word(i) != ";"; ++i) {
    // Stopping at a keyword puts the error on the ModelAlias that lacks its ';' instead of
    // swallowing the next statement.
    if (IsKeyword(Word(i))) break;
    model.emplace_back(Word(i));
  }
  if (i == words.Count() || Word(i) != ";") {
    return Fail(words.Line(at), "ModelAlias " + Quoted(name) + " has no ';'");
  }
  modelAliases[name] = std::move(model);
  next = i + 1;
  return true;
}

void ZqDecayFileReader::SetTable(Table table, std::string_view statement) {
  // For a new name the index stored is the place that push_back() then fills; for a known name
  // emplace() leaves the old index as it is.
  const auto [found, added] = tableOf.emplace(table.name, tables.size());
  if (added) {
    tables.push_back(std::move(table));
    return;
  }
  Table& earlier = tables[found->second];
  notes.push_back(sourceName + ":" + std::to_string(table.line) + ": " + ZqString(statement) + " " +
                  Quoted(table.name) + " replaces its decay of line " +
                  std::to_string(earlier.line));
  // The later decay takes the earlier one's place, so the order of first appearance is kept. The
  // note above must come first, as it reads the earlier line number.
  earlier = std::move(table);
}

std::string_view ZqDecayFileReader::Particle(std::string_view name) const {
  const auto alias = aliases.find(name);
  return alias == aliases.end() ? name : std::string_view(alias->second);
}

ZqString ZqDecayFileReader::Conjugate(std::string_view name) const {
  // A ChargeConj statement takes precedence over the conjugate derived from the particle code.
  if (const auto conjugate = conjugates.find(name); conjugate != conjugates.end()) {
    return conjugate->second;
  }
  // An alias without a ChargeConj conjugates as its particle does.
  if (const std::optional<int> code = names.Code(Particle(name))) {
    // The antiparticle has the negated code, so 211 looks for -211. Where that has no name, the
    // function falls through and returns the name unchanged.
    if (const std::optional<std::string_view> anti = names.Name(-*code)) return ZqString(*anti);
  }
  return ZqString(name);
}

ZqDecayFile::ReadResult ZqDecayFileReader::Resolve() const {
  const ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  const auto find = [&](const ZqString& name) -> ZqParticleDefinition* {
    const std::optional<int> code = names.Code(Particle(name));
    return code ? catalogue->FindParticle(*code) : nullptr;
  };
  ZqDecayFile::ReadResult result;
  result.read = true;
  std::unordered_set<ZqString> unresolved;
  for (const Table& table : tables) {
    // Decays of aliases are reported by name only; their channels do not reach the result.
    if (table.ofAlias) {
      result.aliasDecays.push_back(table.name);
      continue;
    }
    // The particle is null when the catalogue lacks it, but the table is still returned.
    ZqDecayFile::Table resolved{table.name, table.line, find(table.name), {}};
    resolved.channels.reserve(table.channels.size());
    for (const Channel& channel : table.channels) {
      ZqDecayFile::Channel out{channel.branchingRatio, channel.kinematicsName, {}};
      out.daughterNames.reserve(channel.daughters.size());
      for (const ZqString& daughter : channel.daughters) {
        if (const ZqParticleDefinition* particle = find(daughter)) {
          out.daughterNames.push_back(particle->GetParticleName());
          continue;
        }
        // The daughter keeps its place under the file's name, so the channel has as many daughters
        // as in the file.
        out.daughterNames.push_back(daughter);
        // The test for the particle comes first, so a daughter met in a table without a particle
        // is not marked as seen and can still be reported, once, from a later table.
        if (resolved.particle != nullptr && unresolved.insert(daughter).second) {
          result.unresolvedDaughters.push_back(daughter);
        }
      }
      resolved.channels.push_back(std::move(out));
    }
    result.tables.push_back(std::move(resolved));
  }
  result.notes = notes;
  return result;
}
