#ifndef ZQ_DECAY_FILE_READER_HH
#define ZQ_DECAY_FILE_READER_HH

#include <cstddef>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ZqDecayFile.hh"
#include "ZqDecayFileWords.hh"
#include "ZqEvtGenNames.hh"
#include "ZqString.hh"

// The statements of one decay file, taken word by word as EvtGen takes them,
// into tables of EvtGen's names; Resolve() then maps the names to the
// catalogue's particles.
class ZqDecayFileReader {
 public:
  ZqDecayFileReader(const ZqDecayFileWords& words, std::string_view sourceName,
                    const ZqEvtGenNames& names);
  ZqDecayFileReader(const ZqDecayFileReader&) = delete;
  ZqDecayFileReader& operator=(const ZqDecayFileReader&) = delete;

  // False at the first malformed statement, with GetError() naming it.
  bool Read();
  const ZqString& GetError() const { return error; }

  // The tables read, resolved against the catalogue as it stands.
  ZqDecayFile::ReadResult Resolve() const;

 private:
  struct Channel {
    double branchingRatio;
    ZqString kinematicsName;
    // As the file names them, aliases included.
    std::vector<ZqString> daughters;
  };
  struct Table {
    ZqString name;
    std::size_t line;
    bool ofAlias;
    std::vector<Channel> channels;
  };

  std::string_view Word(std::size_t index) const { return words.Text(index); }
  bool IsKeyword(std::string_view word) const;
  bool IsDaughter(std::string_view word) const;
  bool IsParameter(std::string_view word) const;
  // The words after the keyword at `at`, which must not be ';'; false, with
  // the error, when the file has fewer.
  bool Arguments(std::size_t at, std::size_t count);
  bool Fail(std::size_t line, const ZqString& what);

  bool ReadDecay(std::size_t at, std::size_t& next);
  bool ReadChannel(const ZqString& parent, std::size_t at, std::size_t& next, Channel& channel);
  bool ReadConjugateDecay(std::size_t at);
  bool ReadCopyDecay(std::size_t at);
  bool ReadModelAlias(std::size_t at, std::size_t& next);
  void SetTable(Table table, std::string_view statement);

  // The particle or alias that `name` is the charge conjugate of.
  ZqString Conjugate(std::string_view name) const;
  // The particle name that a name or an alias stands for.
  std::string_view Particle(std::string_view name) const;

  // Words are looked up as views of the file's words, without a string of
  // their own.
  struct WordHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view word) const {
      return std::hash<std::string_view>()(word);
    }
  };
  template <class Value>
  using WordMap = std::unordered_map<ZqString, Value, WordHash, std::equal_to<>>;
  using WordSet = std::unordered_set<ZqString, WordHash, std::equal_to<>>;

  const ZqDecayFileWords& words;
  ZqString sourceName;
  const ZqEvtGenNames& names;
  ZqString error;

  WordMap<ZqString> aliases;
  WordMap<ZqString> conjugates;
  WordSet defined;
  WordMap<std::vector<ZqString>> modelAliases;
  WordSet unknownKeywords;
  std::vector<Table> tables;
  WordMap<std::size_t> tableOf;
  std::vector<ZqString> notes;
};

#endif
