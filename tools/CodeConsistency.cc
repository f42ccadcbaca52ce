/*
 * Compares what a particle states about itself with what its PDG code implies. CheckAgainstCode
 * decodes the encoding once, stops early if there is no usable code, and then tests charge, spin,
 * type, quark content and anti-particle independently, so one particle can yield several findings.
 * They are appended to the caller's vector, behind whatever it already holds.
 */
#include "CodeConsistency.hh"

#include <array>
#include <cmath>

#include "ToolMessages.hh"
#include "ZqParticleDefinition.hh"

namespace ZqTool {

namespace {

// Charges are sums of thirds; this only absorbs their rounding.
constexpr double chargeTolerance = 1e-9;

std::string Content(const ZqPDGCode::QuarkCounts& counts) {
  const std::string text = ZqPDGCode::QuarkText(counts);
  return text.empty() ? "no quarks" : text;
}

// A code can be of several kinds at once, so all that apply are listed, in the order of the
// enumeration.
std::string Kinds(const ZqPDGCode& code) {
  std::string kinds;
  for (int kind = 0; kind < ZqPDGCode::kindCount; ++kind) {
    if (!code.Is(static_cast<ZqPDGCode::Kind>(kind))) continue;
    kinds += (kinds.empty() ? "" : ", ") +
             std::string(ZqPDGCode::KindWord(static_cast<ZqPDGCode::Kind>(kind)));
  }
  return kinds.empty() ? "no kind that a type names" : kinds;
}

}  // namespace

std::optional<ZqPDGCode::Kind> KindOfType(const std::string& type) {
  if (type == "boson") return ZqPDGCode::gaugeBosonOrHiggs;
  return ZqPDGCode::KindOfWord(type);
}

void CheckAgainstCode(const ZqParticleDefinition& particle, std::vector<Finding>& findings) {
  const auto add = [&](Finding::Kind kind, const std::string& text) {
    findings.push_back({kind, particle.GetParticleName(), text});
  };
  const int encoding = particle.GetPDGEncoding();
  if (encoding == 0) {
    add(Finding::note,
        "encoding 0 is no PDG code: charge, spin, type, quarks and anti-particle are not "
        "checked against the numbering scheme");
    return;
  }
  const ZqPDGCode code(encoding);
  const std::string its = "its PDG code " + std::to_string(encoding);
  // Ends the check here, since the expectations below are all read from the code and would mean
  // nothing for an invalid one.
  if (!code.IsValid()) {
    add(Finding::error, "encoding " + std::to_string(encoding) +
                            " is not a valid code of the PDG numbering scheme");
    return;
  }

  if (const std::optional<double> charge = code.Charge();
      // A NaN charge is already an error of its own.
      charge && !std::isnan(particle.GetCharge()) &&
      !(std::fabs(particle.GetCharge() - *charge) <= chargeTolerance)) {
    add(Finding::error, "charge " + FormatReal(particle.GetCharge(), "%.10g") + " but " + its +
                            " gives " + code.ChargeText());
  }

  // JSpin gives 2J+1 while the particle stores 2J, hence the 1 taken off: a code with 2 stands for
  // J 1/2 and expects a doubled spin of 1. A code that gives no spin is passed over.
  if (const std::optional<int> jSpin = code.JSpin();
      jSpin && particle.GetDoubledSpin() != *jSpin - 1) {
    add(Finding::error, "2J = " + std::to_string(particle.GetDoubledSpin()) + " but " + its +
                            " gives J " + Halves(*jSpin - 1) +
                            " (2J = " + std::to_string(*jSpin - 1) + ")");
  }

  // A type that stands for no kind says nothing the code could contradict.
  const std::string& type = particle.GetParticleType();
  if (const std::optional<ZqPDGCode::Kind> kind = KindOfType(type); kind && !code.Is(*kind)) {
    add(Finding::error, "type '" + Printable(type) + "' but " + its + " is of kind " + Kinds(code) +
                            ", not " + std::string(ZqPDGCode::KindWord(*kind)));
  }

  // Collects the particle's own counts in the same form as the code's, so that they can be
  // compared as a whole. One count other than 0 is enough to have the content checked.
  ZqPDGCode::QuarkCounts given;
  bool anyGiven = false;
  for (int flavour = 0; flavour < ZqPDGCode::flavourCount; ++flavour) {
    given.quarks[flavour] = particle.GetQuarkContent(flavour);
    given.antiquarks[flavour] = particle.GetAntiQuarkContent(flavour);
    anyGiven = anyGiven || given.quarks[flavour] != 0 || given.antiquarks[flavour] != 0;
  }
  std::array<ZqPDGCode::QuarkCounts, 3> mixed;
  // Used only where the code gives no single quark content. If it names no mixture either, the
  // particle's content goes unjudged.
  const int mixedCount = code.MixtureOf(mixed);
  if (!anyGiven) {
    // The file format's default: the catalogue says nothing of the content.
  } else if (const std::optional<ZqPDGCode::QuarkCounts> expected = code.Quarks()) {
    if (given != *expected) {
      add(Finding::error,
          "quark content " + Content(given) + " but " + its + " gives " + Content(*expected));
    }
  } else if (mixedCount > 0) {
    std::string mixture;
    bool oneOfThem = false;
    for (int i = 0; i < mixedCount; ++i) {
      // Puts a comma between earlier parts and 'and' before the last: three parts read 'A, B and
      // C', two read 'A and B'.
      if (i > 0) mixture += i + 1 == mixedCount ? " and " : ", ";
      mixture += Content(mixed[i]);
      oneOfThem = oneOfThem || mixed[i] == given;
    }
    if (oneOfThem) {
      add(Finding::note, "quark content " + Content(given) + " is one part of a mixed state: " +
                             its + " stands for a mixture of " + mixture);
    } else {
      add(Finding::error, "quark content " + Content(given) + " but " + its +
                              " stands for a mixture of " + mixture);
    }
  }

  const int anti = particle.GetAntiPDGEncoding();
  if (const std::optional<bool> distinct = code.HasDistinctAntiParticle(); anti != 0 && distinct) {
    // Widened before the sign is changed, because negating the lowest int would overflow. For a
    // code with a distinct anti-particle 11 expects -11; for one that is its own, 22 expects 22.
    // An anti-particle encoding of 0 is not checked.
    const long long expected = *distinct ? -static_cast<long long>(encoding) : encoding;
    if (anti != expected) {
      add(Finding::error,
          "anti-particle encoding " + std::to_string(anti) + " but " + its +
              (*distinct ? " has the distinct anti-particle " + std::to_string(expected)
                         : " is its own anti-particle"));
    }
  }
}

}  // namespace ZqTool
