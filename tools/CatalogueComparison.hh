#ifndef ZQ_TOOL_CATALOGUE_COMPARISON_HH
#define ZQ_TOOL_CATALOGUE_COMPARISON_HH

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

#include "CatalogueSnapshot.hh"

namespace ZqTool {

// What differs between two catalogues, particle by particle (a particle is
// known by its name): the particles that only one of them holds, and for
// the others every property of a catalogue file's particle line that differs
// (marks and errors included), the decay channels added and removed (a
// channel is known by its kinematics name and its daughters, not by where it
// stands) and the branching ratios that changed. Values compare as a
// catalogue file writes them, so two catalogues are the same when their files
// would be.
class CatalogueComparison {
 public:
  // One line of the report: a property or a branching ratio that differs,
  // or a channel that only one of the two has.
  struct Difference {
    enum Kind { property, ratio, channelRemoved, channelAdded } kind = property;
    const ParticleSnapshot* old = nullptr;
    const ParticleSnapshot* now = nullptr;
    // For a property, its index in the list of properties; for a ratio or
    // an added channel, the channel's index in `now`, for a removed one in
    // `old`.
    std::size_t index = 0;
    // For a ratio, the channel's index in `old`.
    std::size_t oldIndex = 0;
  };

  CatalogueComparison(const std::vector<ParticleSnapshot>& old,
                      const std::vector<ParticleSnapshot>& now);

  bool Same() const { return onlyInOld.empty() && onlyInNew.empty() && differences.empty(); }
  // In each catalogue's order.
  const std::vector<const ParticleSnapshot*>& OnlyInOld() const { return onlyInOld; }
  const std::vector<const ParticleSnapshot*>& OnlyInNew() const { return onlyInNew; }
  // In the new catalogue's order; per particle its properties in the order
  // of the file's keys, then the removed and the added channels, then the
  // ratios.
  const std::vector<Difference>& Differences() const { return differences; }
  std::size_t DifferingParticles() const { return differingParticles; }

  // "NAME PROPERTY OLD -> NEW", as retrieve reports a change, with values
  // in the catalogue's units as %.17g writes them; "NAME channel removed
  // br=B kinematics=K daughters=A,B" and "... channel added ...".
  static std::string Line(const Difference& difference);

  // The whole comparison as one JSON object, as text, with the two
  // catalogues' names.
  std::string ToJson(const std::string& oldName, const std::string& newName) const;

 private:
  void Compare(const ParticleSnapshot& old, const ParticleSnapshot& now);

  std::vector<const ParticleSnapshot*> onlyInOld, onlyInNew;
  std::vector<Difference> differences;
  std::size_t differingParticles = 0;
};

}  // namespace ZqTool

#endif
