/*
 * Turns the user's selection into particle definitions and writes them on standard output, as CSV
 * rows or as a JSON array. Run resolves the selection first and then hands one list of pointers to
 * either writer, so both formats cover the same particles in the same order. Both take the
 * unknown-value bits and the errors from the shared catalogue marks, so they leave the same values
 * blank or null. The CSV side builds plain fields and quotes them in a later step, while the JSON
 * side streams decay channels after each particle's other members.
 */
#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CatalogueSetup.hh"
#include "ParticleExport.hh"
#include "Commands.hh"
#include "JsonValues.hh"
#include "ToolMessages.hh"
#include "ZqCatalogueMarks.hh"
#include "ZqDecayTable.hh"
#include "ZqParticleDefinition.hh"
#include "ZqParticlePropertyData.hh"
#include "ZqParticleTable.hh"
#include "ZqSimplePPReporter.hh"
#include "ZqVDecayChannel.hh"

namespace ZqTool {

namespace {

// The keys of a catalogue file's particle line, in its order, so that a
// column or a member means what the same key means there.
const char* const columns[] = {"name",       "encoding", "type",   "mass",       "width",
                               "charge",     "2J",       "2I",     "P",          "C",
                               "mu",         "lifetime", "stable", "shortlived", "quarks",
                               "antiquarks", "anti",     "decays", "mass_error", "width_error"};

// Joins the six counts with commas, as in "0,1,0,0,0,0". Because of those commas CsvField puts the
// result in quotes, which keeps it one CSV field.
std::string Flavours(const ZqParticleDefinition& particle, bool anti) {
  std::string text;
  for (int flavour = 0; flavour < 6; ++flavour) {
    text += (flavour ? "," : "") + std::to_string(anti ? particle.GetAntiQuarkContent(flavour)
                                                       : particle.GetQuarkContent(flavour));
  }
  return text;
}

// A field quoted as spreadsheets and Python's csv module read it back: in
// double quotes, inner quotes doubled, whenever it holds a separator, a quote
// or a line end, or begins or ends with a blank.
std::string CsvField(const std::string& field) {
  const bool quote = field.find_first_of(",\"\r\n") != std::string::npos ||
                     (!field.empty() && (field.front() == ' ' || field.back() == ' '));
  if (!quote) return field;
  std::string quoted = "\"";
  // A field a"b leaves here as "a""b" once the closing quote is added.
  for (const char c : field) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

// The fewest digits that read back to the same double, as the JSON has them.
std::string Real(double value) {
  // The shortest form of a double takes at most 24 characters, so the buffer cannot run out and
  // the error code needs no test. to_chars writes no terminating zero, so the end pointer sets the
  // length.
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// Returns the fields unquoted, in the order of `columns`. Nothing but position ties a value to its
// header, so a new column must go into the same place in both lists.
std::vector<std::string> CsvRow(const ZqParticleDefinition& p) {
  const auto real = Real;
  const ZqCatalogueMarks& marks = ZqCatalogueMarks::GetMarks();
  // A set of bits, one for each value that can be unknown. `value` tests a single bit, so a mass
  // marked unknown is left blank while a known mass of zero is still written as 0.
  const unsigned unknown = marks.UnknownValues(p);
  // An unknown value is an empty field.
  const auto value = [&](ZqCatalogueMarks::Value which, double given) {
    return (unknown & which) != 0 ? std::string() : real(given);
  };
  // Errors as the catalogue file gives them, "UPPER,LOWER"; empty when it
  // gives none.
  const ZqCatalogueMarks::Marks own = marks.Of(p.GetParticleName());
  const auto errors = [&real](const std::optional<ZqCatalogueMarks::Errors>& given) {
    // Upper error first, then lower: 0.05 and 0.02 give "0.05,0.02", which is quoted later as a
    // single field.
    return given ? real(given->upper) + "," + real(given->lower) : std::string();
  };
  return {Utf8(p.GetParticleName()),
          std::to_string(p.GetPDGEncoding()),
          Utf8(p.GetParticleType()),
          value(ZqCatalogueMarks::mass, p.GetMass()),
          value(ZqCatalogueMarks::width, p.GetWidth()),
          real(p.GetCharge()),
          std::to_string(p.GetDoubledSpin()),
          std::to_string(p.GetDoubledIsospin()),
          std::to_string(p.GetParity()),
          std::to_string(p.GetCParity()),
          real(p.GetMagneticMoment()),
          value(ZqCatalogueMarks::lifetime, p.GetLifetime()),
          p.IsStable() ? "1" : "0",
          p.IsShortLived() ? "1" : "0",
          Flavours(p, false),
          Flavours(p, true),
          std::to_string(p.GetAntiPDGEncoding()),
          own.partialDecays ? "partial" : "complete",
          errors(own.massError),
          errors(own.widthError)};
}

void WriteCsv(std::ostream& out, const std::vector<const ZqParticleDefinition*>& particles) {
  std::string header;
  // An empty header marks the first column, which works because no column name is empty. The rows
  // below use a flag instead, since a first field that came out empty would otherwise lose its
  // separator.
  for (const char* column : columns) header += (header.empty() ? "" : ",") + std::string(column);
  out << header << '\n';
  for (const ZqParticleDefinition* particle : particles) {
    std::string row;
    bool first = true;
    for (const std::string& field : CsvRow(*particle)) {
      if (!first) row += ',';
      row += CsvField(field);
      first = false;
    }
    out << row << '\n';
  }
}

// Builds every member except "decays", which WriteJsonObject appends. The ordered JSON type keeps
// members in the order they are assigned here, so moving an assignment moves the key in the
// output. The CSV column "decays" corresponds to the boolean "partial" here, as the JSON "decays"
// holds the channels themselves.
nlohmann::ordered_json JsonObject(const ZqParticleDefinition& p) {
  nlohmann::ordered_json object;
  const auto flavours = [&p](bool anti) {
    std::vector<int> counts;
    for (int flavour = 0; flavour < 6; ++flavour) {
      // Counts stay numbers in an array, [0,1,0,0,0,0], where the CSV has one joined string.
      counts.push_back(anti ? p.GetAntiQuarkContent(flavour) : p.GetQuarkContent(flavour));
    }
    return counts;
  };
  const ZqCatalogueMarks& marks = ZqCatalogueMarks::GetMarks();
  const unsigned unknown = marks.UnknownValues(p);
  const auto value = [&](ZqCatalogueMarks::Value which, double given) {
    // The bit test matches the one in CsvRow; a value marked unknown becomes null here instead of
    // an empty field.
    return (unknown & which) != 0 ? nlohmann::ordered_json(nullptr) : JsonReal(given);
  };
  object["name"] = Utf8(p.GetParticleName());
  object["encoding"] = p.GetPDGEncoding();
  object["type"] = Utf8(p.GetParticleType());
  object["mass"] = value(ZqCatalogueMarks::mass, p.GetMass());
  object["width"] = value(ZqCatalogueMarks::width, p.GetWidth());
  object["charge"] = JsonReal(p.GetCharge());
  object["2J"] = p.GetDoubledSpin();
  object["2I"] = p.GetDoubledIsospin();
  object["P"] = p.GetParity();
  object["C"] = p.GetCParity();
  object["mu"] = JsonReal(p.GetMagneticMoment());
  object["lifetime"] = value(ZqCatalogueMarks::lifetime, p.GetLifetime());
  object["stable"] = p.IsStable();
  object["shortlived"] = p.IsShortLived();
  object["quarks"] = flavours(false);
  object["antiquarks"] = flavours(true);
  object["anti"] = p.GetAntiPDGEncoding();
  const ZqCatalogueMarks::Marks own = marks.Of(p.GetParticleName());
  object["partial"] = own.partialDecays;
  const auto errors = [](const std::optional<ZqCatalogueMarks::Errors>& given) {
    return given ? nlohmann::ordered_json::array({JsonReal(given->upper), JsonReal(given->lower)})
                 : nlohmann::ordered_json(nullptr);
  };
  object["mass_error"] = errors(own.massError);
  object["width_error"] = errors(own.widthError);
  return object;
}

nlohmann::ordered_json JsonChannel(const ZqVDecayChannel& channel) {
  std::vector<std::string> daughters;
  for (int d = 0; d < channel.GetNumberOfDaughters(); ++d) {
    daughters.push_back(Utf8(channel.GetDaughterName(d)));
  }
  // Each inner pair begins with a string, so the library reads the list as an object with three
  // members and not as an array of arrays.
  return {{"br", JsonReal(channel.GetBR())},
          {"kinematics", Utf8(channel.GetKinematicsName())},
          {"daughters", daughters}};
}

// One particle's object, its decay channels last and one at a time, so that
// a decay table of any size is written without being held as a whole.
void WriteJsonObject(std::ostream& out, const ZqParticleDefinition& particle) {
  // dump throws on text that is not valid UTF-8, which is why the names and types were passed
  // through Utf8 when the object was built.
  std::string object = JsonObject(particle).dump();
  object.pop_back();  // the closing brace: the decay table follows
  out << object << ",\"decays\":";
  // No decay table and a table without channels are told apart, as the
  // catalogue tells them apart.
  const ZqDecayTable* table = particle.GetDecayTable();
  if (table == nullptr) {
    out << "null}";
    return;
  }
  out << '[';
  const char* separator = "";
  for (int i = 0; i < table->GetChannelCount(); ++i) {
    const ZqVDecayChannel* channel = table->GetDecayChannel(i);
    // The separator changes only after a channel has been written, so a null entry at the start or
    // in the middle leaves no stray comma. A table with no channels gives [].
    if (channel == nullptr) continue;
    out << separator << JsonChannel(*channel).dump();
    separator = ",";
  }
  out << "]}";
}

// One array, one particle's object to a line, so that the output reads and
// greps well and still loads as a whole.
void WriteJson(std::ostream& out, const std::vector<const ZqParticleDefinition*>& particles) {
  out << '[';
  const char* separator = "\n";
  for (const ZqParticleDefinition* particle : particles) {
    // The line break belongs to the separator: the first object follows "[" and a newline, later
    // ones follow a comma and a newline. With no particles the output is "[" and "]" on two lines,
    // still a valid empty array.
    out << separator;
    WriteJsonObject(out, *particle);
    separator = ",\n";
  }
  out << "\n]\n";
}

// Binds the options directly to `arguments`, which must therefore outlive the parsing. The words
// of SELECTION are not checked here; Run passes them to Select.
void AddOptions(CLI::App& command, ToolArguments& arguments) {
  command.add_option("--format", arguments.format, "csv or json")
      ->type_name("csv|json")
      ->required()
      ->check(CLI::Validator(
          [](std::string& format) {
            // CLI11 takes an empty string from a validator as acceptance and any other string as
            // the error message.
            return format == "csv" || format == "json" ? std::string()
                                                       : "'" + format + "' is neither csv nor json";
          },
          "csv|json"));
  command.add_option("SELECTION", arguments.selection,
                     "particle names, types, 'all' or PDG encodings");
}

// A selection that fails ends the command before anything is written, so no header or opening
// bracket appears on standard output.
int Run(const ToolArguments& arguments) {
  ZqSimplePPReporter selection;
  if (!Select(selection, arguments.selection)) return failed;
  const ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  std::vector<const ZqParticleDefinition*> particles;
  for (const ZqParticlePropertyData* record : selection.GetRecordList()) {
    // The selection yields property records, but the writers need definitions, so each record is
    // looked up by name. A record whose name finds no definition is left out, which also keeps
    // null pointers from the writers, as they dereference every entry.
    if (const ZqParticleDefinition* particle = catalogue->FindParticle(record->GetParticleName())) {
      particles.push_back(particle);
    }
  }
  if (arguments.format == "json") {
    WriteJson(std::cout, particles);
  } else {
    // The option's validator has let through only "csv" and "json", so this branch means csv.
    WriteCsv(std::cout, particles);
  }
  return done;
}

}  // namespace

// Gives callers outside the unnamed namespace the same array that --format json prints, on a
// stream they choose. The pointers must not be null.
void WriteParticlesJson(std::ostream& out, const std::vector<const ZqParticleDefinition*>& particles) {
  WriteJson(out, particles);
}

// Ties the help text to AddOptions and Run. The description lists the properties and their formats
// by hand, so a change to `columns`, CsvRow or JsonObject has to be repeated in it.
const CommandDescriptor exportCommand{
    .name = "export",
    .synopsis = "export --format csv|json [SELECTION...]",
    .summary = "the selected particles as CSV rows or JSON objects",
    .description =
        "Writes the selected particles on standard output, in the order selected, with\n"
        "every property that a catalogue file holds, under the same names: name,\n"
        "encoding, type, mass, width, charge, 2J, 2I, P, C, mu, lifetime, stable,\n"
        "shortlived, quarks, antiquarks (counts of d, u, s, c, b, t), anti, decays\n"
        "(partial when the decay table lists only some modes, else complete), and\n"
        "mass_error and width_error (the upper and lower error, in MeV, where the\n"
        "catalogue has them: CSV \"0.05,0.05\", JSON [0.05, 0.05]; else empty or\n"
        "null). Units are\n"
        "the catalogue's: masses and widths in MeV, lifetimes in ns, charges in units of\n"
        "the positron charge, mu in MeV per internal unit of magnetic flux density (one\n"
        "tesla is 0.001 of it). Reals have the fewest digits that read back to the same\n"
        "value. A mass, width or lifetime that the catalogue marks unknown is an empty\n"
        "field in CSV and null in JSON. A name that is not UTF-8 is written with the\n"
        "\\xNN escapes of the tool's messages.\n"
        "\n"
        "csv: a header row, then one row per particle, each field that holds a comma,\n"
        "a quote or a line end quoted, with inner quotes doubled; the quark counts are\n"
        "one field each, such as \"0,1,0,0,0,0\".\n"
        "json: one array of objects, one particle's object to a line, with 'partial'\n"
        "(true or false) for the catalogue's decays and 'decays', its decay channels\n"
        "(br, kinematics, daughters), or null when it has no decay table. JSON has no\n"
        "NaN or infinity: such a value is written as the string \"nan\", \"inf\" or\n"
        "\"-inf\".\n",
    .exitStatuses =
        "0  every selected particle written\n"
        "1  no word selected anything, a --retrieve file refused, or standard output not\n"
        "   written\n"
        "2  a usage error (a format other than csv or json), or a catalogue file or\n"
        "   --retrieve directory that cannot be read\n",
    .example = "zqpartutils export --format json meson > mesons.json    every meson, for Python\n",
    .selects = true,
    .addOptions = AddOptions,
    .run = Run,
};

}  // namespace ZqTool
