#ifndef ZQ_CATALOGUE_READER_HH
#define ZQ_CATALOGUE_READER_HH

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ZqLineSource.hh"
#include "ZqCatalogueMarks.hh"
#include "ZqDecayTable.hh"
#include "ZqParticleProperties.hh"
#include "ZqString.hh"
#include "ZqVDecayChannel.hh"

// Reads the lines of one catalogue file into staged particles, each with its
// decay table; nothing reaches the catalogue until the whole file has been
// read without error and Finish() commits it. Words are taken as views into
// the line; only what the catalogue keeps (a particle's name and type)
// becomes a string, and channels take their words from the line.
class ZqCatalogueReader {
 public:
  explicit ZqCatalogueReader(std::string_view sourceName);
  ZqCatalogueReader(const ZqCatalogueReader&) = delete;
  ZqCatalogueReader& operator=(const ZqCatalogueReader&) = delete;

  // Takes the next line of the file. False once the reader needs no more
  // lines: after an error, except in a file that says the tool wrote it,
  // whose end is still looked at to tell an error from a cut.
  bool ReadLine(const ZqLineSource::Line& line);

  // After the last line: checks what only the whole file can tell and fills
  // the catalogue. False, and the catalogue as it was, on any error.
  bool Finish(std::size_t& particleCount);

  // "FILE:LINE: what is wrong" or "FILE: what is wrong".
  const ZqString& GetError() const { return error; }

 private:
  struct StagedParticle {
    ZqParticleProperties properties;
    ZqCatalogueMarks::Marks marks;
    int line = 0;
    // Null until a decay line names the particle.
    std::unique_ptr<ZqDecayTable> decayTable;
  };

  // A channel whose parent no particle line before it has named; it joins
  // the parent's table, ahead of the channels of later lines, when the
  // parent's line comes.
  struct PendingChannel {
    int line = 0;
    std::unique_ptr<ZqVDecayChannel> channel;
  };

  template <std::size_t keyCount>
  class KeyValues;

  bool ReadContent(std::string_view text, bool tooLong);
  bool ReadParticle(std::string_view name, std::string_view rest);
  bool GivenValuesKnown(const StagedParticle& staged);
  bool ReadDecay(std::string_view parent, std::string_view rest);
  bool Commit(std::size_t& particleCount);

  // Refuses the line being read: for its first control character, where it
  // has one, else for `what`.
  bool Fail(std::string_view what);
  bool FailAtControlCharacter();
  bool FailAt(int line, std::string_view what);
  bool CutShort(std::string_view why);

  ZqString sourceName;
  ZqString error;
  int lineNumber = 0;
  // The line being read, without its line feed, carriage return and mark.
  std::string_view lineText;
  // The first line says that the tool wrote the file.
  bool toolWritten = false;
  // The counts of the last line that was not blank, when it was a whole
  // trailer line.
  std::optional<std::pair<std::size_t, std::size_t>> trailer;
  // The file's only line so far, when it ended without a line feed and could
  // be the start of the line that tells that the tool wrote the file.
  bool cutInTheFirstLine = false;

  // Names are looked up as views into the line being read.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>()(name);
    }
  };
  std::vector<StagedParticle> particles;
  // The position in `particles` of each staged particle.
  std::unordered_map<ZqString, std::size_t, NameHash, std::equal_to<>> particleByName;
  std::unordered_map<ZqString, std::vector<PendingChannel>> pendingChannels;
  std::size_t channelCount = 0;
  // The daughter names of the decay line being read, as views into it.
  std::vector<std::string_view> daughterNames;
};

#endif
