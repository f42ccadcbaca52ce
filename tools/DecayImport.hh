#ifndef ZQ_TOOL_DECAY_IMPORT_HH
#define ZQ_TOOL_DECAY_IMPORT_HH

#include <iosfwd>
#include <set>
#include <string>
#include <vector>

#include "ZqDecayFile.hh"

namespace ZqTool {

// One particle's decay table as a decay file replaced it.
struct TableChange {
  std::string particle;
  // The table it had; none at all is told apart from an empty one.
  bool hadTable = false;
  int fromChannels = 0;
  double fromSum = 0.0;
  int toChannels = 0;
  double toSum = 0.0;
};

// Gives every catalogue particle that an EvtGen decay file decays the file's
// table in place of its own, and tells what it did. The file is read whole
// before anything changes: a file that cannot be read or that holds a
// malformed statement changes nothing.
class DecayImport {
 public:
  // With `normalise`, each table is scaled to sum 1; `nameEveryName` lists
  // every name in the report instead of the first few; the new channels
  // take the verbose level.
  DecayImport(std::string path, bool normalise, bool nameEveryName, int verbose);

  // Reads and applies the file; the file's notes go to standard error as
  // they are met. False, with the error written, when the file cannot be
  // read or is malformed.
  bool Apply();

  // In the file's order.
  const std::vector<TableChange>& Changes() const { return changes; }

  // What `decays` prints: one line per table replaced, then the counts, the
  // file's particles that the catalogue lacks, the aliases it decays and
  // the daughter names that map to no particle of the catalogue.
  void Report(std::ostream& out) const;

 private:
  std::string path;
  bool normalise;
  bool nameEveryName;
  int verbose;
  ZqDecayFile::ReadResult file;
  std::vector<TableChange> changes;
  std::vector<std::string> notHeld;
};

// The particles whose decay tables came from a decay file in this run; a
// table of the file is complete as it stands, even when it names daughters
// that the catalogue does not hold.
const std::set<std::string>& TablesFromDecayFiles();

}  // namespace ZqTool

#endif
