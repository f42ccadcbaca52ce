#ifndef ZQ_TOOL_CATALOGUE_CONSISTENCY_HH
#define ZQ_TOOL_CATALOGUE_CONSISTENCY_HH

#include <set>
#include <string>
#include <vector>

namespace ZqTool {

// hbar in MeV ns: a particle of width W MeV lives hbar / W ns. The value
// that data/generate gives the built-in set's lifetimes with.
constexpr double hbar = 6.582119569e-13;

// One thing that the consistency check found.
struct Finding {
  // An error is a value that cannot be right; a note is worth knowing but
  // may well be so on purpose.
  enum Kind { error, note } kind = error;
  // The particle it concerns (for a shared encoding, the first of them).
  std::string particle;
  std::string text;
};

// Checks the catalogue as it stands: decay tables whose branching ratios do
// not sum to 1 within 0.01 (a note for a table that ZqCatalogueMarks marks
// partial, whose listed modes are known not to add up, and for a table named
// in `fromDecayFiles`, which is complete as the file gives it), channels that
// do not conserve charge, name a daughter the catalogue does not hold (a note
// in a table of `fromDecayFiles`, whose files name pseudo-particles and states
// that the catalogue need not hold) or whose daughters are heavier than the
// parent beyond its width (again a note for `fromDecayFiles`, whose models
// give daughters masses off their nominal ones), widths and lifetimes that
// disagree (hbar / width) by more than 1e-6 relative, particle and
// anti-particle whose masses, widths or lifetimes differ or whose charges are
// not opposite, PDG encodings that several particles share, and each
// particle against its PDG code (CheckAgainstCode). Findings in catalogue
// order, shared encodings last.
std::vector<Finding> CheckCatalogue(const std::set<std::string>& fromDecayFiles = {});

}  // namespace ZqTool

#endif
