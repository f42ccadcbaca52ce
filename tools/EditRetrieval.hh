#ifndef ZQ_TOOL_EDIT_RETRIEVAL_HH
#define ZQ_TOOL_EDIT_RETRIEVAL_HH

#include <cstddef>
#include <string>
#include <vector>

namespace ZqTool {

// One value that a retrieval changed, in the catalogue's units.
struct ValueChange {
  std::string particle;
  // "mass", "width", "charge", "lifetime" or "br[I]".
  std::string property;
  double from = 0.0;
  double to = 0.0;
};

// Applies the text property files of one directory to the catalogue with the
// library's retriever, one particle at a time, and tells what it did.
//
// The files hold eight significant digits, so reading back a file that
// nobody edited changes many values in their last digits. Unless the
// retrieval is raw, wherever a file holds exactly the text that the text
// reporter writes for the catalogue's value, that value is given back its
// full precision: only edits take effect.
//
// Every file that the retriever refuses, or that exists but cannot be read,
// is named on standard error with the reason; so is an edit that looks like
// a value typed in the wrong unit. The library's own messages stay where the
// library writes them.
class EditRetrieval {
 public:
  // Files unreadable for one reason are told in one line naming the first
  // few, or with `nameEveryFile` all of them.
  // With `anti`, an edit of a mass, width or lifetime is applied to the
  // particle's anti-particle as well, unless its own file edits the same.
  EditRetrieval(std::string directory, bool raw, bool nameEveryFile = false, bool anti = false);

  // Applies every particle's file; false when a file was refused, a value
  // could not be read, or a file or the directory could not be read.
  bool Apply();

  // In catalogue order; values that end as they were are not changes.
  const std::vector<ValueChange>& Changes() const { return changes; }
  std::size_t ChangedParticles() const { return changedParticles; }
  // Names, one line each on standard error, every edit of a mass, width or
  // lifetime that left a particle and its anti-particle apart, with the hint
  // to give --anti.
  void ReportPairsLeftApart() const;

  // Values that the library's retrieval changed although the file held the
  // catalogue's own text, and that were kept as they were.
  std::size_t KeptAtFullPrecision() const { return keptAtFullPrecision; }

 private:
  // After every file is applied: each edit of a mass, width or lifetime
  // goes to the anti-particle too, or is noted when it leaves them apart.
  void FollowAntiParticles();

  struct PairApart {
    ValueChange edit;
    std::string anti;
    double antiValue = 0.0;
  };

  std::string directory;
  bool raw;
  bool nameEveryFile;
  bool anti;
  std::vector<PairApart> pairsApart;
  std::vector<ValueChange> changes;
  std::size_t changedParticles = 0;
  std::size_t keptAtFullPrecision = 0;
  // Property files of catalogue particles that the directory holds.
  std::size_t filesFound = 0;
};

}  // namespace ZqTool

#endif
