#ifndef ZQ_V_DECAY_CHANNEL_HH
#define ZQ_V_DECAY_CHANNEL_HH

#include <cstdint>
#include <memory>
#include <vector>

#include "ZqString.hh"
#include "ZqToolkitExport.hh"

class ZqParticleDefinition;

/// A decay channel: kinematics name, branching ratio and the names of its
/// daughters. The daughters' definitions are looked up only when first asked
/// for, so a channel may name particles that are added to the catalogue
/// later; they are looked up again after any removal from the catalogue, so
/// that no resolved daughter is ever a freed particle.
class ZQTOOLKIT_API ZqVDecayChannel {
 public:
  /// `branchingRatio` is the fraction of decays that take this channel;
  /// above verbose level 0, GetDaughter() tells of an index out of range.
  ZqVDecayChannel(ZqString kinematicsName, double branchingRatio,
                  std::vector<ZqString> daughterNames, int verboseLevel = 1);
  virtual ~ZqVDecayChannel();
  ZqVDecayChannel(const ZqVDecayChannel&) = delete;
  ZqVDecayChannel& operator=(const ZqVDecayChannel&) = delete;

  const ZqString& GetKinematicsName() const { return kinematicsName; }
  double GetBR() const { return branchingRatio; }
  void SetBR(double value) { branchingRatio = value; }
  int GetNumberOfDaughters() const { return static_cast<int>(daughters.size()); }
  /// The name the channel was given for the daughter, which stays as it was
  /// even when the catalogue holds no particle of that name; empty outside
  /// the range.
  const ZqString& GetDaughterName(int index) const;
  int GetVerboseLevel() const { return verboseLevel; }
  void SetVerboseLevel(int level) { verboseLevel = level; }

  /// The daughter's definition, resolving the daughters first if needed.
  /// Null for a daughter the catalogue does not hold, and for an index out of
  /// range, which above verbose level 0 also writes the line
  /// "ZqVDecayChannel::GetDaughter  index out of range INDEX" on Zqcout.
  const ZqParticleDefinition* GetDaughter(int index);

  /// Resolves every daughter; afterwards the channel holds one definition
  /// (null for a name the catalogue does not hold) per daughter.
  virtual void FillDaughters() = 0;

 protected:
  /// For FillDaughters(): stores the resolved definitions, one per daughter
  /// name (missing ones count as null).
  void SetDaughters(std::vector<const ZqParticleDefinition*> definitions);

 private:
  struct Daughter {
    ZqString name;
    const ZqParticleDefinition* definition = nullptr;  // null until resolved
  };

  ZqString kinematicsName;
  double branchingRatio;
  std::vector<Daughter> daughters;
  // A removal from the catalogue could leave a resolved daughter dangling;
  // the channel resolves again when the catalogue has removed anything since.
  std::uint64_t resolvedAtRemoval = 0;
  int verboseLevel;
  bool resolved = false;
};

#endif
