/*
 * Builds the help texts as strings and leaves the printing to the caller. Fixed sections are
 * constants shared by the tool's page and the command pages, and the rest comes from the command
 * descriptors and from the particle catalogue. Since the list of particle types is read at the
 * time of the call, a page shows the catalogue as it stands then, so the catalogue has to be
 * filled before a page is built.
 */
#include "HelpPages.hh"

#include <set>

#include "Commands.hh"
#include "ToolArguments.hh"
#include "ZqParticleDefinition.hh"
#include "ZqParticleTable.hh"

namespace ZqTool {

namespace {

constexpr const char* synopsis =
    "Usage:\n"
    "  zqpartutils [--catalogue FILE] [--pdg-update FILE] [--decays FILE [--normalise]]\n"
    "              [--retrieve DIR | --retrieve-raw DIR]... [--anti] [--verbose N]\n"
    "              COMMAND [ARGUMENTS]\n"
    "  zqpartutils help [COMMAND] | COMMAND --help | --help | --version\n";

// Used on the tool's page alone; a new global option needs an entry here and a mention in
// globalOptionsInBrief, which the command pages print.
constexpr const char* globalOptions =
    "Options (before or after the command):\n"
    "  --catalogue FILE    fill the catalogue from FILE, a catalogue file as the\n"
    "                      command catalogue writes one, instead of the built-in\n"
    "                      standard set\n"
    "  --pdg-update FILE   before the command runs (and before --decays and any\n"
    "                      --retrieve), apply FILE, a PDG mass_width file: masses,\n"
    "                      widths, their errors and the lifetimes that follow; a\n"
    "                      malformed FILE stops the run ('help pdg-update')\n"
    "  --decays FILE       before the command runs (and before any --retrieve), give\n"
    "                      every particle that FILE, an EvtGen decay file, decays\n"
    "                      FILE's decay table in place of its own ('help decays')\n"
    "  --normalise         with --decays: scale each of FILE's tables to sum 1\n"
    "  --retrieve DIR      before the command runs, apply the edits in DIR's text\n"
    "                      property files; a value left as text wrote it keeps the\n"
    "                      catalogue's full precision; may be given several times,\n"
    "                      applied in the order given\n"
    "  --retrieve-raw DIR  the same, applying every value as read\n"
    "  --anti              with --retrieve, --retrieve-raw or retrieve: an edit of a\n"
    "                      mass, width or lifetime goes to the anti-particle too\n"
    "  --                  ends the options: every later word is an argument\n"
    "  --verbose N         verbose level of the particle catalogue and of every decay\n"
    "                      channel, 0 to 2 (default 1): 0 silences their console\n"
    "                      messages (a decay daughter index out of range, a data file\n"
    "                      not found), 1 shows them, 2 also says when\n"
    "                      ZQIONMAGNETICMOMENT is unset; at 2 the tool's summaries of\n"
    "                      files that failed name every file instead of the first few\n"
    "  -h, --help          this page; 'COMMAND --help' or 'help COMMAND' for one command\n"
    "  --version           print the version\n";

constexpr const char* globalOptionsInBrief =
    "Options, before or after the command: --catalogue FILE, --pdg-update FILE,\n"
    "--decays FILE, --normalise, --retrieve DIR, --retrieve-raw DIR, --anti,\n"
    "--verbose N;\n"
    "'zqpartutils --help' describes them.\n";

// Ends with a newline but no blank line, because both pages put the TypesSection text straight
// after it.
constexpr const char* selectionRules =
    "Selection:\n"
    "  Each SELECTION word is a particle name (pi+), a particle type (meson), 'all',\n"
    "  or a PDG encoding: a decimal integer (211) that no particle and no type is\n"
    "  called selects the particle with that encoding. Each word is one selection, in\n"
    "  the order given, so 'pi+ meson' selects pi+ twice. No word means 'all'. A word\n"
    "  that selects nothing is named on standard error, with up to five close names.\n";

constexpr const char* units =
    "Units:\n"
    "  The catalogue holds masses and widths in MeV, lifetimes in ns, charges in units\n"
    "  of the positron charge; text property files and HTML pages give masses and\n"
    "  widths in GeV and lifetimes in seconds; isotope energies are in MeV, magnetic\n"
    "  moments in nuclear magnetons.\n";

constexpr const char* environment =
    "Environment:\n"
    "  ZQIONMAGNETICMOMENT  the magnetic moment data file, when --data names none;\n"
    "                       when it is unset or empty, the data file that the project\n"
    "                       ships and installs (share/zqpartutils/ beside bin/).\n";

// Written without indentation, like the exitStatuses of a descriptor, since both pass through
// Indented.
constexpr const char* toolExitStatuses =
    "0  done\n"
    "1  nothing selected, a file not written or refused, an error found, standard\n"
    "   output not written, or no isotope found\n"
    "2  a usage error, or a catalogue file or argument that cannot be read\n";

// Puts two blanks before each line that has text and leaves empty lines empty: "a\n\nb" becomes "
// a\n\n  b". Existing leading blanks are kept, so continuation lines still align under their first
// line.
std::string Indented(std::string_view text) {
  std::string result;
  bool lineStart = true;
  for (const char c : text) {
    if (lineStart && c != '\n') result += "  ";
    result += c;
    // The next character starts a line exactly when this one is a newline; the flag begins as true
    // so that the first line is indented too.
    lineStart = c == '\n';
  }
  return result;
}

std::string TypesSection() {
  return "Particle types in the catalogue:\n" + Indented(ParticleTypesLine());
}

}  // namespace

// Collects the types in a set, which drops duplicates and sorts them: particles of type meson,
// baryon and meson give "baryon, meson". The result ends in a newline even for an empty catalogue,
// so callers can append to it directly.
std::string ParticleTypesLine() {
  std::set<std::string> types;
  ZqParticleTable::Iterator* walk = ZqParticleTable::GetParticleTable()->GetIterator();
  // Starts the walk from the beginning; the iterator is obtained from the table and may have been
  // moved by an earlier walk.
  walk->Reset();
  while (walk->Next()) types.insert(walk->Value()->GetParticleType());
  if (types.empty()) return "none: the catalogue is empty\n";
  std::string line;
  for (const std::string& type : types) line += (line.empty() ? "" : ", ") + type;
  return line + "\n";
}

std::string ToolHelpPage() {
  std::string page = synopsis;
  page +=
      "\nPublishes, inspects and adjusts particle properties: fills the particle\n"
      "catalogue (the built-in standard set, or --catalogue FILE), applies any\n"
      "--pdg-update, --decays and --retrieve, then runs COMMAND on it. Records, files\n"
      "and reports go to standard output or to the files named; summaries and errors\n"
      "go to standard error.\n\n";
  page += globalOptions;
  page += "\nCommands:\n";
  // The order of AllCommands is the order on the page. Synopsis and summary come from the
  // descriptors, so a command is described in one place.
  for (const CommandDescriptor* command : AllCommands()) {
    page +=
        "  " + std::string(command->synopsis) + "\n      " + std::string(command->summary) + "\n";
  }
  // The std::string conversion is needed because two C strings cannot be joined with +.
  // TypesSection has to follow the selection rules directly.
  page += "\n" + std::string(selectionRules) + TypesSection() + "\n" + units + "\n" + environment;
  page += "\nExit status:\n" + Indented(toolExitStatuses);
  page += "\nExample:\n  zqpartutils list pi+    print the pi+ record\n";
  return page;
}

// Joins the sections in a fixed order, with the optional ones chosen by the descriptor's flags.
// The description, exit statuses and example are indented here, so descriptors hold them flush
// left and closed by a newline.
std::string CommandHelpPage(const CommandDescriptor& command) {
  std::string page = "Usage: zqpartutils [OPTIONS] " + std::string(command.synopsis) + "\n\n";
  page += Indented(command.description);
  // Commands that take SELECTION words set this flag; for the others the rules and the type list
  // would be noise.
  if (command.selects) page += "\n" + std::string(selectionRules) + TypesSection();
  // Set by a command that reads the magnetic moment data file, whose path may come from the
  // environment.
  if (command.readsMomentsData) page += "\n" + std::string(environment);
  page += "\n";
  page += globalOptionsInBrief;
  page += "\nExit status:\n" + Indented(command.exitStatuses);
  page += "\nExample:\n" + Indented(command.example);
  return page;
}

}  // namespace ZqTool
