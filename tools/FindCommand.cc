/*
 * Searches the particle catalogue by part of a name and up to six optional filters, then prints a
 * table or JSON. The options arrive as plain text, and ReadFilters turns them into one Filters
 * value before the search starts, so a filter that cannot be read ends the run with a usage error
 * and no particle printed. Run then walks the catalogue, keeps pointers to the matches in
 * catalogue order and does the printing from that list. Matches go to standard output, while the
 * count, or the reason for an empty result, goes through Note and Error.
 */
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "Commands.hh"
#include "ParticleExport.hh"
#include "ParticleFinder.hh"
#include "ToolMessages.hh"
#include "ZqCatalogueMarks.hh"
#include "ZqNumberText.hh"
#include "ZqPDGCode.hh"
#include "ZqParticleDefinition.hh"

namespace ZqTool {

namespace {

// Charges are sums of thirds, written with a few digits or as fractions.
constexpr double chargeTolerance = 1e-6;

// "2/3", "-1/3" or a number as ZqNumberText reads it; none for anything else.
std::optional<double> ReadFraction(const std::string& text) {
  const auto slash = text.find('/');
  if (slash == std::string::npos) {
    const std::optional<double> value = ZqNumberText::ReadReal(text);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
  }
  // Both halves must be whole numbers: "-1/3" gives -1 and 3, so -0.333..., while "1/2/3" leaves
  // "2/3" as its denominator and is refused.
  const std::optional<int> numerator = ZqNumberText::ReadInteger(text.substr(0, slash));
  const std::optional<int> denominator = ZqNumberText::ReadInteger(text.substr(slash + 1));
  // The sign belongs to the numerator, so "1/-3" and "1/+3" are refused; a zero denominator is
  // caught here too, ahead of the division.
  if (!numerator || !denominator || *denominator <= 0 || text[slash + 1] == '+') {
    return std::nullopt;
  }
  // The cast makes this a real division; in integers 2/3 would be 0.
  return static_cast<double>(*numerator) / *denominator;
}

// Everything a particle must pass besides the name pattern, read from the
// command line; an empty filter passes every particle.
struct Filters {
  // An empty optional means that the filter was not given, which differs from a given value of 0,
  // such as neutral charge or spin 0.
  std::optional<std::string> type;
  std::optional<double> charge;
  // Twice the spin, so that half-integer spins compare exactly as integers: J = 3/2 is held as 3.
  std::optional<int> doubledSpin;
  std::vector<ZqPDGCode::Flavour> flavours;
  std::optional<ZqPDGCode::Kind> kind;
  std::optional<double> lightest, heaviest;
  // Says whether a filter option was given at all. It plays no part in Pass; Run reads it to word
  // its messages.
  bool any = false;

  // Tests run one after another and the first failure rejects the particle. The PDG code is
  // decoded last, and just when a flavour or kind filter needs it.
  bool Pass(const ZqParticleDefinition& particle) const {
    if (type && particle.GetParticleType() != *type) return false;
    // The tolerance lets a rounded third match: 0.666667 differs from 2/3 by about 3e-7 and
    // passes, while 0.6667 differs by about 3e-5 and does not. The negated comparison also rejects
    // a charge that is not a number.
    if (charge && !(std::fabs(particle.GetCharge() - *charge) <= chargeTolerance)) return false;
    if (doubledSpin && particle.GetDoubledSpin() != *doubledSpin) return false;
    // A mass that the catalogue does not know lies in no range.
    if ((lightest || heaviest) &&
        ZqCatalogueMarks::GetMarks().IsUnknown(particle, ZqCatalogueMarks::mass)) {
      return false;
    }
    // Both bounds are inclusive, and the negated form rejects a mass that is not a number.
    if (lightest && !(particle.GetMass() >= *lightest)) return false;
    if (heaviest && !(particle.GetMass() <= *heaviest)) return false;
    if (flavours.empty() && !kind) return true;
    const ZqPDGCode code(particle.GetPDGEncoding());
    if (kind && !code.Is(*kind)) return false;
    // The flavours are joined by "and": with charm and strange listed, a code that holds charm
    // alone fails. An empty list passes, which leaves the kind test to decide.
    return std::all_of(flavours.begin(), flavours.end(),
                       [&code](ZqPDGCode::Flavour flavour) { return code.Has(flavour); });
  }
};

// Relies on the kinds being numbered from 0 to kindCount - 1 without gaps. The result is a
// comma-separated list for the --kind error message.
std::string KindWords() {
  std::string words;
  for (int kind = 0; kind < ZqPDGCode::kindCount; ++kind) {
    words += (kind == 0 ? "" : ", ") +
             std::string(ZqPDGCode::KindWord(static_cast<ZqPDGCode::Kind>(kind)));
  }
  return words;
}

// The filters, or none after saying on standard error what is wrong.
std::optional<Filters> ReadFilters(const ToolArguments& arguments) {
  // Each option is checked even after an earlier one has failed, so one run can report several bad
  // filters. The readable flag gathers the outcome and decides the return value at the end.
  Filters filters;
  bool readable = true;
  // The type is taken as it stands; a word that no particle has as its type is no usage error and
  // just leads to an empty result.
  if (arguments.typeFilter) filters.type = arguments.typeFilter;
  if (arguments.chargeFilter) {
    filters.charge = ReadFraction(*arguments.chargeFilter);
    if (!filters.charge) {
      Error("--charge '" + *arguments.chargeFilter +
            "' is not a charge; give a number such as 1, -1, 2/3 or -0.5");
      readable = false;
    }
  }
  if (arguments.spinFilter) {
    const std::optional<double> spin = ReadFraction(*arguments.spinFilter);
    // J must be a multiple of one half: 3/2 doubles to 3, a whole number, but 1/3 doubles to 0.667
    // and is refused. The upper limit also keeps the cast to int in range.
    if (spin && *spin >= 0 && *spin <= 1000 && std::floor(2 * *spin) == 2 * *spin) {
      filters.doubledSpin = static_cast<int>(2 * *spin);
    } else {
      Error("--spin '" + *arguments.spinFilter + "' is not a spin; give J as 0, 1/2, 1, 3/2, ...");
      readable = false;
    }
  }
  if (arguments.quarkFilter) {
    const std::string& letters = *arguments.quarkFilter;
    for (const char letter : letters) {
      // Commas are optional separators, so "c,s" and "cs" ask for the same flavours.
      if (letter == ',') continue;
      int flavour = 0;
      // Searches the flavour numbers for the one whose letter equals this character; ending at
      // flavourCount means that no flavour has it. The comparison is exact, and a repeated letter
      // merely repeats the same test in Pass.
      while (flavour < ZqPDGCode::flavourCount &&
             ZqPDGCode::FlavourLetter(static_cast<ZqPDGCode::Flavour>(flavour)) !=
                 std::string_view(&letter, 1)) {
        ++flavour;
      }
      if (flavour == ZqPDGCode::flavourCount) {
        Error("--quark '" + letters + "' names a flavour other than d, u, s, c, b and t");
        readable = false;
        break;
      }
      filters.flavours.push_back(static_cast<ZqPDGCode::Flavour>(flavour));
    }
    // A word of commas alone, such as ",", gets through the loop without naming a flavour. It is
    // refused because an empty list would otherwise mean no flavour filter at all.
    if (readable && filters.flavours.empty()) {
      Error("--quark names no flavour; give letters of d, u, s, c, b and t, such as cs");
      readable = false;
    }
  }
  if (arguments.kindFilter) {
    filters.kind = ZqPDGCode::KindOfWord(*arguments.kindFilter);
    if (!filters.kind) {
      Error("--kind '" + *arguments.kindFilter + "' is not a kind; give one of " + KindWords());
      readable = false;
    }
  }
  if (arguments.massFilter) {
    const std::string& range = *arguments.massFilter;
    const auto dots = range.find("..");
    bool readableRange = dots != std::string::npos;
    // An empty end leaves its bound unset, which Pass takes as no limit. A text that is no number
    // clears readableRange, captured by reference, so both ends share one error message below.
    const auto readBound = [&readableRange](const std::string& text, std::optional<double>& bound) {
      if (text.empty()) return;
      bound = ZqNumberText::ReadReal(text);
      if (!bound || std::isnan(*bound)) readableRange = false;
    };
    if (readableRange) {
      // For "1000..2000" the dots are at 4, so the ends are characters 0 to 3 and everything from
      // 6 on; "..140" gives an empty lower end.
      readBound(range.substr(0, dots), filters.lightest);
      readBound(range.substr(dots + 2), filters.heaviest);
    }
    // Equal bounds are allowed, so 140..140 asks for exactly that mass.
    if (readableRange && filters.lightest && filters.heaviest &&
        *filters.lightest > *filters.heaviest) {
      readableRange = false;
    }
    if (!readableRange) {
      Error("--mass '" + range +
            "' is not a mass range; give MIN..MAX in MeV, either end left out for no bound, "
            "such as 1000..2000 or ..140");
      readable = false;
    }
  }
  if (!readable) return std::nullopt;
  filters.any = arguments.typeFilter || arguments.chargeFilter || arguments.spinFilter ||
                arguments.quarkFilter || arguments.kindFilter || arguments.massFilter;
  return filters;
}

// Binds the options to fields of arguments, which are filled when the command line is parsed. The
// filters stay text here so that ReadFilters can check them and word its own errors.
void AddOptions(CLI::App& command, ToolArguments& arguments) {
  command.add_option("PATTERN", arguments.pattern, "part of a particle name, any letter case");
  command.add_option("--type", arguments.typeFilter, "particle type")->type_name("WORD");
  command.add_option("--charge", arguments.chargeFilter, "charge in units of the positron charge")
      ->type_name("Q");
  command.add_option("--spin", arguments.spinFilter, "spin J: 0, 1/2, 1, ...")->type_name("J");
  command.add_option("--quark", arguments.quarkFilter, "flavours the PDG code holds")
      ->type_name("FLAVOURS");
  command.add_option("--kind", arguments.kindFilter, "kind by the PDG code")->type_name("KIND");
  command.add_option("--mass", arguments.massFilter, "mass range in MeV")->type_name("MIN..MAX");
  AddTextOrJsonFormat(command, arguments.format);
}

// Returns usageError for an unreadable filter, failed when nothing matches and done otherwise.
int Run(const ToolArguments& arguments) {
  const std::optional<Filters> filters = ReadFilters(arguments);
  if (!filters) return usageError;
  // Pattern and names are both lowered before comparing, which makes the search ignore case. An
  // empty pattern is found at position 0 of any name, so the filters alone decide.
  const std::string pattern = LowerCase(arguments.pattern);
  std::vector<const ZqParticleDefinition*> found;
  for (const ZqParticleDefinition* particle : CatalogueParticles()) {
    if (LowerCase(particle->GetParticleName()).find(pattern) != std::string::npos &&
        filters->Pass(*particle)) {
      found.push_back(particle);
    }
  }
  const std::string named =
      arguments.pattern.empty() ? "" : " with '" + Printable(arguments.pattern) + "' in the name";
  // Written before the test for an empty result, so a JSON reader still gets an array when nothing
  // is found, along with the failed status.
  if (arguments.format == "json") {
    WriteParticlesJson(std::cout, found);
    std::cout << std::flush;
  }
  if (found.empty()) {
    // Close names are suggested just when no filter was given, since with filters the name may
    // have matched and a filter turned the particle away.
    if (filters->any) {
      Error("no particle" + named + " passes the filters");
    } else {
      Error("no particle name contains '" + Printable(arguments.pattern) + "'" +
            CloseNamesHint(arguments.pattern, false));
    }
    return failed;
  }
  if (arguments.format != "json") {
    // Columns wide enough for the longest name and type found.
    std::size_t nameWidth = 0;
    std::size_t typeWidth = 0;
    for (const ZqParticleDefinition* particle : found) {
      // Measured on the Printable text because that is what the rows print; the raw name could
      // have another length and shift the columns.
      nameWidth = std::max(nameWidth, Printable(particle->GetParticleName()).size());
      typeWidth = std::max(typeWidth, Printable(particle->GetParticleType()).size());
    }
    for (const ZqParticleDefinition* particle : found) {
      const std::string name = Printable(particle->GetParticleName());
      const std::string type = Printable(particle->GetParticleType());
      const std::string encoding = std::to_string(particle->GetPDGEncoding());
      // Names and types are padded on the right, the encoding on the left to 11 characters, enough
      // for a minus sign and ten digits: 211 gets 8 blanks. The size test keeps the unsigned
      // subtraction from wrapping round.
      std::cout << name << std::string(nameWidth - name.size() + 2, ' ')
                << std::string(encoding.size() < 11 ? 11 - encoding.size() : 0, ' ') << encoding
                << "  " << type << std::string(typeWidth - type.size() + 2, ' ')
                << (ZqCatalogueMarks::GetMarks().IsUnknown(*particle, ZqCatalogueMarks::mass)
                        ? std::string("mass unknown")
                        : FormatReal(particle->GetMass(), "%.10g") + " MeV")
                << '\n';
    }
    std::cout << std::flush;
  }
  Note(Counted(found.size(), "particle", "particles") + named +
       (filters->any ? (found.size() == 1 ? " passes the filters" : " pass the filters") : ""));
  return done;
}

}  // namespace

// The texts end in a newline because CommandHelpPage appends its next section directly after them.
// The kinds listed in the description are written by hand, unlike those in the --kind error, so a
// new kind has to be added here as well.
const CommandDescriptor findCommand{
    .name = "find",
    .synopsis = "find [PATTERN] [FILTERS] [--format text|json]",
    .summary = "the particles whose names contain PATTERN and that pass every filter",
    .description =
        "Prints on standard output, one line each in catalogue order, every particle\n"
        "whose name contains PATTERN, letter case ignored (no PATTERN: every name),\n"
        "and that passes every filter given: its name, PDG encoding, type and mass in\n"
        "MeV ('mass unknown' where the catalogue marks it so). One line on standard\n"
        "error says how many there are; when none, it says so, with close names when\n"
        "no filter is given. FILTERS, all of which must hold:\n"
        "  --type WORD       the particle type is WORD (meson, baryon, ...)\n"
        "  --charge Q        the charge is Q in units of the positron charge: 1, -1,\n"
        "                    2/3, -1/3, 0.5, ...\n"
        "  --spin J          the spin is J: 0, 1/2, 1, 3/2, ...\n"
        "  --quark FLAVOURS  the PDG code holds every flavour named, letters of d, u,\n"
        "                    s, c, b and t (cs: charm and strange)\n"
        "  --kind KIND       the PDG code is of KIND: quark, sm_quark, lepton,\n"
        "                    sm_lepton, meson, baryon, hadron, diquark, nucleus,\n"
        "                    pentaquark, gauge_boson_or_higgs,\n"
        "                    sm_gauge_boson_or_higgs, generator_specific,\n"
        "                    special_particle, SUSY, Rhadron, Qball, dyon,\n"
        "                    technicolor or excited_quark_or_lepton (any letter case)\n"
        "  --mass MIN..MAX   the mass in MeV lies from MIN to MAX, both included;\n"
        "                    either end may be left out (..140, 5000..); an unknown\n"
        "                    mass lies in no range\n"
        "Type, charge, spin and mass are the catalogue's; flavours and kinds are what\n"
        "'pdgid' gives for the particle's code, by the numbering scheme.\n"
        "--format json: the particles found as 'export --format json' writes them, one\n"
        "array (empty when none is found), one object to a line.\n",
    .exitStatuses =
        "0  a particle found\n"
        "1  no particle found, a --retrieve file refused, or standard output not\n"
        "   written\n"
        "2  a usage error (a filter that cannot be read), or a catalogue file or\n"
        "   --retrieve directory that cannot be read\n",
    .example =
        "zqpartutils find sigma                              sigma+, sigma-, sigma0 ...\n"
        "zqpartutils find --quark c --charge 1 --kind meson  the charged charm mesons\n",
    .addOptions = AddOptions,
    .run = Run,
};

}  // namespace ZqTool
