/*
 * Looks for values in the loaded particle catalogue that cannot occur or that contradict each
 * other, and returns them as errors and notes. CheckCatalogue builds a Checker for a single pass:
 * Run takes the particles in turn through the range, decay table, lifetime, anti-particle and PDG
 * code checks, then looks for encodings that several of them hold. The checks append to one shared
 * vector, so the order of the calls is the order of the report.
 */
#include "CatalogueConsistency.hh"

#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "CodeConsistency.hh"
#include "ParticleFinder.hh"
#include "ToolMessages.hh"
#include "ZqCatalogueMarks.hh"
#include "ZqDecayTable.hh"
#include "ZqParticleDefinition.hh"
#include "ZqParticleTable.hh"
#include "ZqVDecayChannel.hh"

namespace ZqTool {

namespace {

// Absolute, not relative: a sum of 0.995 passes, 0.98 does not. The error text in CheckDecayTable
// and the help text of the check command spell out 0.01 themselves, so a change here has to be
// made there too.
constexpr double ratioSumTolerance = 0.01;
constexpr double lifetimeTolerance = 1e-6;
// Charges are sums of thirds; this only absorbs their rounding.
constexpr double chargeTolerance = 1e-9;
// A particle and its anti-particle are written from the same numbers; this
// only absorbs the rounding of values computed for each.
constexpr double conjugateTolerance = 1e-12;

std::string Number(double value) { return FormatReal(value, "%.10g"); }
// A sum or another value that the check works out rather than reads.
std::string Derived(double value) { return FormatReal(value, "%.6g"); }

// The equality test lets two equal infinities agree, whose difference would be NaN. A NaN on
// either side never agrees. With relative 1e-12, 100 and 100.000001 differ, as 1e-6 is more than
// 1e-10.
bool Agree(double a, double b, double relative) {
  return a == b || std::fabs(a - b) <= relative * std::max(std::fabs(a), std::fabs(b));
}

class Checker {
 public:
  explicit Checker(const std::set<std::string>& fromDecayFiles) : fromDecayFiles(fromDecayFiles) {}

  std::vector<Finding> Run() {
    const std::vector<const ZqParticleDefinition*> particles = CatalogueParticles();
    for (const ZqParticleDefinition* particle : particles) {
      CheckRanges(*particle);
      CheckDecayTable(*particle);
      CheckLifetime(*particle);
      CheckAntiParticle(*particle);
      CheckAgainstCode(*particle, findings);
    }
    CheckSharedEncodings(particles);
    // findings is a member, so without std::move the return would copy it. The vector is given
    // away, which makes a Checker good for one Run.
    return std::move(findings);
  }

 private:
  void Add(Finding::Kind kind, const ZqParticleDefinition& particle, const std::string& text) {
    findings.push_back({kind, particle.GetParticleName(), text});
  }

  static std::string Describe(const ZqParticleDefinition& parent, const ZqVDecayChannel& channel,
                              int index) {
    std::string text =
        "channel " + std::to_string(index) + " (" + Printable(parent.GetParticleName()) + " ->";
    for (int d = 0; d < channel.GetNumberOfDaughters(); ++d) {
      text += ' ';
      text += Printable(channel.GetDaughterName(d));
    }
    return text + ")";
  }

  // Values that no particle can have, whatever the rest of the catalogue
  // says: each is an error, and the checks that compare it say no more.
  void CheckRanges(const ZqParticleDefinition& particle) {
    const auto notBelowZero = [&](const char* property, double value, const char* unit) {
      if (std::isnan(value)) {
        Add(Finding::error, particle, std::string(property) + " is NaN");
      } else if (value < 0) {
        Add(Finding::error, particle,
            std::string(property) + " " + Number(value) + " " + unit + " is below 0");
      }
    };
    notBelowZero("mass", particle.GetMass(), "MeV");
    notBelowZero("width", particle.GetWidth(), "MeV");
    notBelowZero("lifetime", particle.GetLifetime(), "ns");
    if (std::isnan(particle.GetCharge())) Add(Finding::error, particle, "charge is NaN");
    if (std::isnan(particle.GetMagneticMoment())) {
      Add(Finding::error, particle, "magnetic moment is NaN");
    }
    const double width = particle.GetWidth();
    const double lifetime = particle.GetLifetime();
    // Comes on top of the error for the negative value: width 2 with lifetime -1 gives two errors.
    // A 0 or NaN on either side makes both halves false.
    if ((width > 0 && lifetime < 0) || (width < 0 && lifetime > 0)) {
      Add(Finding::error, particle,
          "width " + Number(width) + " MeV and lifetime " + Number(lifetime) +
              " ns disagree in sign");
    }
    const ZqDecayTable* table = particle.GetDecayTable();
    // The null test in the condition lets a particle without a decay table skip the loop. An empty
    // slot is passed over but still counts in index, so the numbers in the messages stay table
    // positions, from 0.
    for (int index = 0; table != nullptr && index < table->GetChannelCount(); ++index) {
      const ZqVDecayChannel* channel = table->GetDecayChannel(index);
      if (channel == nullptr) continue;
      const double ratio = channel->GetBR();
      if (std::isnan(ratio)) {
        Add(Finding::error, particle, Describe(particle, *channel, index) + ": branching ratio is NaN");
      } else if (ratio < 0 || ratio > 1) {
        Add(Finding::error, particle,
            Describe(particle, *channel, index) + ": branching ratio " + Number(ratio) +
                (ratio < 0 ? " is below 0" : " is above 1"));
      }
    }
  }

  // Adds up the branching ratios over the whole table while weighing each channel on its own, then
  // judges the sum once at the end. Being named in fromDecayFiles softens a missing daughter, too
  // heavy daughters and a wrong sum to notes; broken charge conservation stays an error.
  void CheckDecayTable(const ZqParticleDefinition& particle) {
    const ZqDecayTable* table = particle.GetDecayTable();
    if (table == nullptr) return;
    const ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
    const bool fromDecayFile = fromDecayFiles.count(particle.GetParticleName()) != 0;
    double sum = 0.0;
    for (int index = 0; index < table->GetChannelCount(); ++index) {
      const ZqVDecayChannel* channel = table->GetDecayChannel(index);
      if (channel == nullptr) continue;
      // Added before the skip for incomplete or empty channels, so that their ratios still count
      // towards the sum.
      sum += channel->GetBR();
      double charge = 0.0;
      double mass = 0.0;
      bool complete = true;
      for (int d = 0; d < channel->GetNumberOfDaughters(); ++d) {
        const ZqParticleDefinition* daughter = catalogue->FindParticle(channel->GetDaughterName(d));
        if (daughter == nullptr) {
          Add(fromDecayFile ? Finding::note : Finding::error, particle,
              Describe(particle, *channel, index) + ": daughter '" +
                  Printable(channel->GetDaughterName(d)) + "' is not in the catalogue" +
                  (fromDecayFile ? "; kept as the decay file names it" : ""));
          // The loop goes on so that each missing daughter is named, but charge and mass now lack
          // a term and must not be compared.
          complete = false;
          continue;
        }
        charge += daughter->GetCharge();
        mass += daughter->GetMass();
      }
      // A channel without daughters leaves them to its model (a decay file's
      // PYTHIA channels): there is nothing to weigh or to count charges of.
      if (!complete || channel->GetNumberOfDaughters() == 0) continue;
      // Written so that a NaN on either side fails the comparison.
      if (!(std::fabs(charge - particle.GetCharge()) <= chargeTolerance)) {
        Add(Finding::error, particle,
            Describe(particle, *channel, index) + " does not conserve charge: " +
                Number(particle.GetCharge()) + " -> " + Derived(charge));
      }
      // A decay file's model draws resonant daughters' masses from their
      // line shapes, so that its channels may lie above the masses' sum.
      if (mass > particle.GetMass() + particle.GetWidth()) {
        // One full width is allowed on top of the mass: a parent of 770 MeV with width 150 MeV may
        // have daughters of up to 920 MeV together. A NaN mass compares false and is not told
        // here.
        Add(fromDecayFile ? Finding::note : Finding::error, particle,
            Describe(particle, *channel, index) + ": the daughters' masses add up to " +
                Derived(mass) + " MeV, more than the parent's " + Number(particle.GetMass()) +
                " MeV and its width " + Number(particle.GetWidth()) + " MeV" +
                (fromDecayFile ? "; kept as the decay file gives it" : ""));
      }
    }
    // A NaN ratio is told once, as such.
    if (std::fabs(sum - 1.0) <= ratioSumTolerance || std::isnan(sum)) return;
    const int channels = table->GetChannelCount();
    const std::string text = "branching ratios sum to " + Derived(sum) + " in " +
                             std::to_string(channels) + (channels == 1 ? " channel" : " channels");
    // The decay file takes precedence over a partial mark. That mark excuses only a sum that is
    // too small: unlisted modes can explain 0.8 but not 1.2, which stays an error.
    if (fromDecayFile) {
      Add(Finding::note, particle, text + ", as the decay file gives them");
    } else if (sum < 1.0 && ZqCatalogueMarks::GetMarks().IsPartial(particle.GetParticleName())) {
      Add(Finding::note, particle, text + "; the catalogue marks this table partial");
    } else {
      Add(Finding::error, particle, text + ", not 1 within 0.01");
    }
  }

  void CheckLifetime(const ZqParticleDefinition& particle) {
    const double width = particle.GetWidth();
    const double lifetime = particle.GetLifetime();
    // A lifetime below 0 or NaN is told by the range check.
    if (!(width > 0) || !(lifetime >= 0)) return;
    // The width is above 0 here, so this never divides by 0. A width of 2.5 MeV gives
    // 6.582119569e-13 / 2.5, about 2.632848e-13 ns.
    const double expected = hbar / width;
    // Handled apart because the relative difference below would come out as 1 and turn this note
    // into an error.
    if (lifetime == 0) {
      Add(Finding::note, particle,
          "width " + Number(width) + " MeV but no lifetime (hbar / width is " + Derived(expected) +
              " ns)");
      return;
    }
    // For a width of 2.5 MeV, a lifetime of 2.633e-13 ns is off by about 5.8e-5, more than 1e-6,
    // and so an error.
    const double difference = std::fabs(lifetime - expected) / expected;
    if (difference > lifetimeTolerance) {
      Add(Finding::error, particle,
          "width " + Number(width) + " MeV and lifetime " + Number(lifetime) +
              " ns disagree: hbar / width is " + Derived(expected) + " ns (relative difference " +
              FormatReal(difference, "%.2g") + ")");
    }
  }

  void CheckAntiParticle(const ZqParticleDefinition& particle) {
    const int antiEncoding = particle.GetAntiPDGEncoding();
    if (antiEncoding == 0 || antiEncoding == particle.GetPDGEncoding()) return;
    const ZqParticleDefinition* anti =
        ZqParticleTable::GetParticleTable()->FindParticle(antiEncoding);
    if (anti == nullptr) {
      Add(Finding::note, particle,
          "its anti-particle's encoding " + std::to_string(antiEncoding) +
              " belongs to no particle of the catalogue");
      return;
    }
    // Each pair once, when its first member is met.
    if (!checkedPairs.insert(anti).second || anti == &particle) return;
    // Marks this particle as well, so that when Run reaches the partner, the partner's insert of
    // this one fails and the pair is not reported twice.
    checkedPairs.insert(&particle);
    const std::string pair = "and its anti-particle " + Printable(anti->GetParticleName());
    const auto compare = [&](const char* property, double mine, double theirs, const char* unit) {
      if (Agree(mine, theirs, conjugateTolerance)) return;
      Add(Finding::error, particle,
          std::string(property) + " " + Number(mine) + " " + unit + " " + pair + "'s " +
              Number(theirs) + " " + unit + " differ");
    };
    compare("mass", particle.GetMass(), anti->GetMass(), "MeV");
    compare("width", particle.GetWidth(), anti->GetWidth(), "MeV");
    compare("lifetime", particle.GetLifetime(), anti->GetLifetime(), "ns");
    // Opposite charges add up to 0, so 2/3 and -2/3 pass. The negated form makes a NaN fail.
    if (!(std::fabs(particle.GetCharge() + anti->GetCharge()) <= chargeTolerance)) {
      Add(Finding::error, particle,
          "charge " + Number(particle.GetCharge()) + " " + pair + "'s " +
              Number(anti->GetCharge()) + " are not opposite");
    }
  }

  // The map sorts by encoding, so a separate list keeps the encodings in order of first appearance
  // for the report. Encodings 22, 11, 22 give the order 22, 11 and one error, for 22, filed under
  // the first particle that has it.
  void CheckSharedEncodings(const std::vector<const ZqParticleDefinition*>& particles) {
    std::map<int, std::vector<const ZqParticleDefinition*>> byEncoding;
    std::vector<int> order;
    for (const ZqParticleDefinition* particle : particles) {
      // 0 is no PDG encoding at all, which any number of particles may lack.
      if (particle->GetPDGEncoding() == 0) continue;
      auto& sharing = byEncoding[particle->GetPDGEncoding()];
      if (sharing.empty()) order.push_back(particle->GetPDGEncoding());
      sharing.push_back(particle);
    }
    for (const int encoding : order) {
      const auto& sharing = byEncoding[encoding];
      if (sharing.size() < 2) continue;
      std::string names;
      for (const ZqParticleDefinition* particle : sharing) {
        names += (names.empty() ? "" : ", ") + Printable(particle->GetParticleName());
      }
      Add(Finding::error, *sharing.front(),
          "encoding " + std::to_string(encoding) + " is shared by " + names);
    }
  }

  // A reference, not a copy: the caller's set has to outlive the Checker, as it does in
  // CheckCatalogue.
  const std::set<std::string>& fromDecayFiles;
  std::set<const ZqParticleDefinition*> checkedPairs;
  std::vector<Finding> findings;
};

}  // namespace

std::vector<Finding> CheckCatalogue(const std::set<std::string>& fromDecayFiles) {
  return Checker(fromDecayFiles).Run();
}

}  // namespace ZqTool
