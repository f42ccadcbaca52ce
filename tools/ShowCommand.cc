/*
 * Prints the full description of each particle named on the command line. Run looks up a word and
 * passes the particle to Show, which writes the fixed list of properties and ends with the decay
 * table. Small helpers turn a raw value into text: Readable for numbers, Value for quantities that
 * may be unknown or carry errors, and others for signs, quarks and the anti-particle. Nothing here
 * changes the catalogue. A word that names nothing is reported and passed over, so the remaining
 * words are still shown.
 */
#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "Commands.hh"
#include "ParticleFinder.hh"
#include "ToolMessages.hh"
#include "ZqCatalogueMarks.hh"
#include "ZqDecayTable.hh"
#include "ZqIsotopeMagneticMomentTable.hh"
#include "ZqPDGCode.hh"
#include "ZqParticleDefinition.hh"
#include "ZqParticleTable.hh"
#include "ZqVDecayChannel.hh"

namespace ZqTool {

namespace {

// The value times 10^shift, with the fewest digits that read back to the
// value itself: the digits are moved, not multiplied, so that 139.57039 MeV
// shows as 0.13957039 GeV and not with a last digit off.
std::string Readable(double value, int shift = 0) {
  // Ample room: the shortest scientific form of a double takes at most 24 characters, as in a
  // negative number with 17 digits and a three-digit exponent.
  char text[64];
  // Infinity and NaN have no digits or exponent to take apart, so they are written as they are and
  // the shift is ignored.
  if (!std::isfinite(value)) {
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
  }
  // With no precision given, to_chars picks the fewest digits that read back exactly. For
  // 139.57039 it writes 1.3957039e+02, which is split below into the digits 13957039 and the
  // exponent 2.
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
  const std::string scientific(text, result.ptr);
  const std::size_t e = scientific.find('e');
  std::string digits = scientific.substr(0, e);
  const bool negative = digits.front() == '-';
  if (negative) digits.erase(0, 1);
  if (digits.size() > 1) digits.erase(1, 1);  // the point
  // Zero would otherwise get a meaningless exponent from the shift. The sign is already removed
  // here, so negative zero shows as plain "0".
  if (digits == "0") return "0";
  // The whole unit conversion happens in this addition. With a shift of -3 the exponent 2 becomes
  // -1, and 13957039 is shown as 0.13957039.
  const int exponent = std::atoi(scientific.c_str() + e + 1) + shift;
  std::string shown;
  // Outside 1e-5 up to below 1e12, plain notation would be mostly zeros. The exponent is padded to
  // two digits: 1e-9 shows as "1e-09".
  if (exponent < -5 || exponent >= 12) {
    shown = digits.substr(0, 1) + (digits.size() > 1 ? "." + digits.substr(1) : "") + "e" +
            (exponent < 0 ? "-" : "+") + (std::abs(exponent) < 10 ? "0" : "") +
            std::to_string(std::abs(exponent));
  } else if (exponent < 0) {
    // The point is followed by one zero fewer than the exponent's size: exponent -3 with digits 15
    // gives 0.0015.
    shown = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else {
    const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
    // Too few digits to reach the point, so zeros fill up: 1500 has digits 15 and exponent 3,
    // needs 4 integer digits and gets "00". With more digits the point goes between them: 938272
    // with exponent 2 becomes 938.272.
    if (digits.size() <= integerDigits) {
      shown = digits + std::string(integerDigits - digits.size(), '0');
    } else {
      shown = digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
    }
  }
  return (negative ? "-" : "") + shown;
}

// A doubled quantum number as the number it stands for: 1 is "1/2".
std::string Sign(int value) {
  // A parity is shown with its sign. Any other number, 0 included, is shown as undefined with the
  // number itself, so that an odd catalogue entry stays visible.
  if (value == 1) return "+1";
  if (value == -1) return "-1";
  return "undefined (" + std::to_string(value) + ")";
}

// Each flavour with its count as a number ("1 d, 2 u"): a catalogue file may
// give any count, and a letter per quark would make a count of two thousand
// million a line of gigabytes.
std::string QuarkContent(const ZqParticleDefinition& particle) {
  // The position in this list is the index handed to the particle's quark getters, so the order
  // must stay as it is.
  static constexpr const char* flavours[] = {"d", "u", "s", "c", "b", "t"};
  std::string content;
  // Quarks are listed before anti-quarks, so a pi+ reads "1 u, 1 anti-d".
  for (int anti = 0; anti < 2; ++anti) {
    for (int flavour = 0; flavour < 6; ++flavour) {
      const int count =
          anti ? particle.GetAntiQuarkContent(flavour) : particle.GetQuarkContent(flavour);
      if (count == 0) continue;
      if (!content.empty()) content += ", ";
      content += std::to_string(count);
      content += anti ? " anti-" : " ";
      content += flavours[flavour];
    }
  }
  return content.empty() ? "none" : content;
}

std::string AntiParticle(const ZqParticleDefinition& particle) {
  const int encoding = particle.GetAntiPDGEncoding();
  if (encoding == 0) return "none";
  // This check comes before the lookup, so a particle that is its own anti-particle is not printed
  // as if it were a second one.
  if (encoding == particle.GetPDGEncoding()) return "itself";
  const ZqParticleDefinition* anti = ZqParticleTable::GetParticleTable()->FindParticle(encoding);
  // The catalogue need not hold the anti-particle, so the encoding is shown instead of following a
  // null pointer.
  if (anti == nullptr) return "encoding " + std::to_string(encoding) + " (not in the catalogue)";
  return Printable(anti->GetParticleName()) + " (encoding " + std::to_string(encoding) + ")";
}

void ShowDecayTable(std::ostream& out, const ZqParticleDefinition& particle, bool partial) {
  const ZqDecayTable* table = particle.GetDecayTable();
  // Having no table is different from having an empty one, which prints "0 channels" and a sum of
  // 0.
  if (table == nullptr) {
    out << "  decay table      none\n";
    return;
  }
  const ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  // Added up in a pass of its own because the sum stands in the heading, above the channels. The
  // sum is not forced to 1; a partial table may well fall short, and the heading says when it is
  // partial.
  double sum = 0.0;
  for (int i = 0; i < table->GetChannelCount(); ++i) {
    if (const ZqVDecayChannel* channel = table->GetDecayChannel(i)) sum += channel->GetBR();
  }
  const int count = table->GetChannelCount();
  out << "  decay table      " << count << (count == 1 ? " channel" : " channels")
      << ", branching ratios sum to " << FormatReal(sum, "%.6g")
      << (partial ? " (partial: not every decay mode is listed)" : "") << '\n';
  for (int i = 0; i < count; ++i) {
    const ZqVDecayChannel* channel = table->GetDecayChannel(i);
    // A missing channel is left out, but the numbers printed are the table's own indices, so the
    // ones after it keep theirs.
    if (channel == nullptr) continue;
    out << "    " << i << "  br " << Readable(channel->GetBR()) << "  "
        << Printable(channel->GetKinematicsName()) << "  ->";
    for (int d = 0; d < channel->GetNumberOfDaughters(); ++d) {
      // Daughters are stored by name, so one may name a particle that the catalogue lacks; it is
      // marked and the line goes on.
      const ZqString& daughter = channel->GetDaughterName(d);
      out << ' ' << Printable(daughter)
          << (catalogue->FindParticle(daughter) ? "" : " (not in the catalogue)");
    }
    out << '\n';
  }
}

// "unknown" for a value that the catalogue marks so, else the value in its
// unit, with its errors where the catalogue has them, and in the unit that is
// `shift` powers of ten larger.
std::string Value(bool unknown, double value, const char* unit, int shift, const char* larger,
                  const std::optional<ZqCatalogueMarks::Errors>& errors = std::nullopt) {
  // The stored number is withheld when marked unknown, since printing it would make a placeholder
  // look like a measurement.
  if (unknown) return "unknown";
  std::string shown = Readable(value);
  // Errors are given in the first unit only. A mass of 1864.84 with errors of 0.05 shows as
  // "1864.84 +0.05 -0.05 MeV = 1.86484 GeV".
  if (errors) shown += " +" + Readable(errors->upper) + " -" + Readable(errors->lower);
  return shown + " " + unit + " = " + Readable(value, shift) + " " + larger;
}

void Show(std::ostream& out, const ZqParticleDefinition& particle, bool partial) {
  const double moment = particle.GetMagneticMoment();
  // A set of bits, one per quantity; each is tested below with its own mask. Errors come
  // separately from the marks, looked up by particle name.
  const unsigned unknown = ZqCatalogueMarks::GetMarks().UnknownValues(particle);
  const ZqCatalogueMarks::Marks marks = ZqCatalogueMarks::GetMarks().Of(particle.GetParticleName());
  // A stable particle has no lifetime to show, rather than one of 0.
  const bool stable = particle.IsStable() && particle.GetLifetime() == 0;
  // Labels are padded by hand to one column, which the decay table's heading shares. A negative
  // doubled isospin stands for "undefined" and must not reach Halves as if it were a number.
  out << Printable(particle.GetParticleName()) << '\n'
      << "  PDG encoding     " << particle.GetPDGEncoding() << '\n'
      << "  PDG decoding     " << ZqPDGCode(particle.GetPDGEncoding()).Description() << '\n'
      << "  type             " << Printable(particle.GetParticleType()) << '\n'
      << "  mass             "
      << Value(unknown & ZqCatalogueMarks::mass, particle.GetMass(), "MeV", -3, "GeV",
               marks.massError)
      << '\n'
      << "  width            "
      << Value(unknown & ZqCatalogueMarks::width, particle.GetWidth(), "MeV", -3, "GeV",
               marks.widthError)
      << '\n'
      << "  lifetime         "
      << (stable
              ? std::string("stable")
              : Value(unknown & ZqCatalogueMarks::lifetime, particle.GetLifetime(), "ns", -9, "s"))
      << '\n'
      << "  charge           " << Readable(particle.GetCharge()) << " e\n"
      << "  spin J           " << Halves(particle.GetDoubledSpin()) << '\n'
      << "  isospin I        "
      << (particle.GetDoubledIsospin() < 0 ? std::string("undefined")
                                           : Halves(particle.GetDoubledIsospin()))
      << '\n'
      << "  parity P         " << Sign(particle.GetParity()) << '\n'
      << "  C parity         " << Sign(particle.GetCParity()) << '\n'
      << "  quark content    " << QuarkContent(particle) << '\n'
      << "  magnetic moment  ";
  // An exact 0 is how a moment that was not given appears, so it is not printed as a measured
  // zero.
  if (moment == 0) {
    out << "none given\n";
  } else {
    // The same moment is shown twice: divided by the nuclear magneton, and with its decimal point
    // moved three places to give MeV/T.
    out << FormatReal(moment / ZqIsotopeMagneticMomentTable::nuclearMagneton, "%.10g")
        << " nuclear magnetons = " << Readable(moment, -3) << " MeV/T\n";
  }
  out << "  stable           " << (particle.IsStable() ? "yes" : "no") << '\n'
      << "  short-lived      " << (particle.IsShortLived() ? "yes" : "no") << '\n'
      << "  anti-particle    " << AntiParticle(particle) << '\n';
  ShowDecayTable(out, particle, partial);
}

void AddOptions(CLI::App& command, ToolArguments& arguments) {
  command.add_option("WORD", arguments.selection, "particle names or PDG encodings")->required();
}

int Run(const ToolArguments& arguments) {
  bool shown = false;
  for (const std::string& word : arguments.selection) {
    const ZqParticleDefinition* particle = FindNamedParticle(word);
    if (particle == nullptr) {
      // Types are left out of the suggestions because this command accepts only a name or an
      // encoding; suggesting a type would lead to the same error again.
      Error("'" + word + "' names no particle" + CloseNamesHint(word, false));
      continue;
    }
    // The blank line is written before each particle but the first one shown, so failed words
    // leave no stray gaps and no blank line ends the output.
    if (shown) std::cout << '\n';
    Show(std::cout, *particle, ZqCatalogueMarks::GetMarks().IsPartial(particle->GetParticleName()));
    shown = true;
  }
  std::cout << std::flush;
  // One particle shown is enough for success, even when other words failed; their errors have
  // already been reported.
  return shown ? done : failed;
}

}  // namespace

// The help text describes the layout that Show writes, including the words "stable" and "unknown",
// so the two must be changed together.
const CommandDescriptor showCommand{
    .name = "show",
    .synopsis = "show WORD...",
    .summary = "every property of the particles named, with their decay tables",
    .description =
        "Prints on standard output, for each WORD in turn, every property of the\n"
        "particle it names, by name or by PDG encoding (a whole number that no particle\n"
        "is called): PDG encoding, what the code says by the numbering scheme on one\n"
        "line (as 'pdgid' writes it), and type; mass and width in MeV, with their\n"
        "upper and lower errors where the catalogue has them (mass 1864.84 +0.05 -0.05\n"
        "MeV), and in GeV; lifetime in ns and s ('stable' for a stable particle; a\n"
        "value that the catalogue marks unknown shows as 'unknown'); charge in units of\n"
        "the positron charge; spin J, isospin I, parity P and C parity; quark content;\n"
        "magnetic moment in nuclear magnetons and MeV/T; the stable and short-lived\n"
        "flags; the anti-particle; and the decay table, one channel a line with its\n"
        "branching ratio, kinematics and daughters. Values are written with the fewest\n"
        "digits that give back the catalogue's own, sums with six significant digits.\n"
        "A blank line stands between particles. A word that names nothing is told on\n"
        "standard error, with close names.\n",
    .exitStatuses =
        "0  a particle shown\n"
        "1  no word named a particle, a --retrieve file refused, or standard output not\n"
        "   written\n"
        "2  a usage error, or a catalogue file or --retrieve directory that cannot be read\n",
    .example = "zqpartutils show pi+ 2212    the pi+ and the proton in full\n",
    .addOptions = AddOptions,
    .run = Run,
};

}  // namespace ZqTool
