// zqpartutils command lines with their exit status, standard output and
// standard error, each run in a fresh directory that holds a small catalogue.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "ToolRunner.hh"
#include "ZqTestSupport.hh"

namespace {

using ::testing::AllOf;
using ::testing::EndsWith;
using ::testing::Eq;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Matcher;
using ::testing::MatchesRegex;
using ::testing::Not;
using ::testing::StartsWith;

// The pi+ values are exact in binary after the reporter's conversion to GeV,
// so that a write and a read back change nothing.
const char* const smallCatalogue =
    "# four particles\n"
    "particle pi+ encoding=211 type=meson mass=125 charge=1 2I=2 P=-1 lifetime=0 anti=-211\n"
    "particle pi- encoding=-211 type=meson mass=125 charge=-1 2I=2 P=-1 anti=211\n"
    "particle mu+ encoding=-13 type=lepton mass=105.5 charge=1 2J=1\n"
    "particle nu_mu encoding=14 type=lepton 2J=1\n"
    "decay pi+ br=1 daughters=mu+,nu_mu\n";

// Expected text of the catalogue command for small.cat, compared byte for byte. It pins what a
// reader fills in for a key that is left out: nu_mu gives only encoding, type and 2J, and comes
// back with mass=0, P=0, anti=0 and 2I=-1, where -1 is the value that show prints as an undefined
// isospin. A decay line moves up to stand right after its parent particle, and a channel without
// kinematics gets phase_space. The trailer repeats the totals, so a particle or channel added to
// smallCatalogue changes both the lines and the counts here.
const char* const smallCatalogueWritten =
    "# Zelqar particle catalogue, written by zqpartutils: 4 particles\n"
    "# units: MeV, ns, positron charge, MeV per internal flux unit (mu)\n"
    "particle pi+ encoding=211 type=meson mass=125 width=0 charge=1 2J=0 2I=2 P=-1 C=0 mu=0 "
    "lifetime=0 stable=0 shortlived=0 quarks=0,0,0,0,0,0 antiquarks=0,0,0,0,0,0 anti=-211\n"
    "decay pi+ br=1 kinematics=phase_space daughters=mu+,nu_mu\n"
    "particle pi- encoding=-211 type=meson mass=125 width=0 charge=-1 2J=0 2I=2 P=-1 C=0 mu=0 "
    "lifetime=0 stable=0 shortlived=0 quarks=0,0,0,0,0,0 antiquarks=0,0,0,0,0,0 anti=211\n"
    "particle mu+ encoding=-13 type=lepton mass=105.5 width=0 charge=1 2J=1 2I=-1 P=0 C=0 mu=0 "
    "lifetime=0 stable=0 shortlived=0 quarks=0,0,0,0,0,0 antiquarks=0,0,0,0,0,0 anti=0\n"
    "particle nu_mu encoding=14 type=lepton mass=0 width=0 charge=0 2J=1 2I=-1 P=0 C=0 mu=0 "
    "lifetime=0 stable=0 shortlived=0 quarks=0,0,0,0,0,0 antiquarks=0,0,0,0,0,0 anti=0\n"
    "# end: 4 particles, 1 channels\n";

// Names whose files would coincide, and a name whose file would stand below
// a directory that is not there.
const char* const collidingCatalogue =
    "particle abs encoding=1 type=odd\n"
    "particle /abs encoding=2 type=odd\n"
    "particle ./abs encoding=3 type=odd\n"
    "particle J/psi encoding=443 type=meson\n"
    "particle jpsi encoding=444 type=meson\n"
    "particle index encoding=5 type=odd\n"
    "particle sub/name encoding=6 type=odd\n";

// A name that would put its file outside the output directory.
const char* const escapingCatalogue =
    "particle ../escape encoding=1 type=odd\n"
    "particle fine encoding=2 type=odd\n";

const char* const moments =
    "# test moments\n"
    "1 H 1 0 0 stable 1 2.5\n"
    "9 F 19 0.197 89.3 ns 5 3.605\n";

// Matches a string that holds the given text exactly the given number of times. The cases use it
// to count the particles in a listing: with "Particle " as the text, two matches mean that two
// particles were printed, whatever else the output holds.
MATCHER_P2(Occurs, text, times,
           "holds \"" + std::string(text) + "\" " + std::to_string(times) + " times") {
  int count = 0;
  // The search resumes one character after the start of the last match, not after its end, so
  // overlapping matches count separately: "aa" is found twice in "aaa". The texts searched for
  // here cannot overlap themselves, so for them this is a plain count.
  for (auto at = arg.find(text); at != std::string::npos; at = arg.find(text, at + 1)) ++count;
  return count == times;
}

// A std::string and not a char pointer, so that a case can append it to a literal with +. It is
// initialised at run time, as are synopsis and commandCases, and within one source file that
// happens in order of definition; both strings must therefore stay above the table that copies
// them.
const std::string usageHint = "Run 'zqpartutils --help' for the synopsis.\n";

// The head of the general help page. The cases match it with StartsWith, so the page may go on
// with commands, variables and particle types, but a change to the option list or its line breaks
// has to be repeated here.
const std::string synopsis =
    "Usage:\n"
    "  zqpartutils [--catalogue FILE] [--pdg-update FILE] [--decays FILE [--normalise]]\n"
    "              [--retrieve DIR | --retrieve-raw DIR]... [--anti] [--verbose N]\n"
    "              COMMAND [ARGUMENTS]\n"
    "  zqpartutils help [COMMAND] | COMMAND --help | --help | --version\n";

// One run of the tool and what it must give. The table fills this aggregate by position, so a new
// field belongs at the end with a default, or the existing rows shift. For the same reason a row
// that redirects standard output has to write {} for the environment first.
struct CommandCase {
  // Shown by PrintTo when a case is listed or fails, and meant to tell the cases apart. Keep each
  // one distinct: GoogleTest requires the names generated for the parameters of one suite to be
  // unique.
  const char* description;
  // The words after the program name, passed one by one without a shell. A blank, a tab, an empty
  // word or a control byte therefore reaches the tool as written here, which the cases on refused
  // directories and escaped output need.
  std::vector<std::string> arguments;
  // The rows keep to three values. 0 is success, even when one selection word of several matched
  // nothing or html left out anti-particles. 1 means that the command was understood but found
  // nothing, or could not write something, even if other files were written. 2 means a wrong
  // command line, or an input file or directory that cannot be used. For example, an isotope
  // absent from moments.txt gives 1, while a moments file that cannot be opened gives 2.
  int status;
  // Standard output and standard error have separate matchers, so a message that strays into the
  // wrong stream fails the case. Results go to standard output, whereas diagnostics and summaries
  // such as "wrote 4 files to out/" go to standard error and leave redirected results unmixed.
  Matcher<std::string> out;
  Matcher<std::string> err;
  // Variables for this run, by name. Together the isotope rows fix an order of precedence: --data
  // wins over ZQIONMAGNETICMOMENT, which wins over the shipped file. The row that sets the
  // variable to missing.txt and still succeeds with --data shows that the overridden file is not
  // needed.
  std::map<std::string, std::optional<std::string>> environment = {};
  // Where standard output goes, when not to a capture file.
  std::filesystem::path standardOutput = {};
};

// Names the case in test listings instead of its bytes.
void PrintTo(const CommandCase& c, std::ostream* out) { *out << c.description; }

// File names in the rows are relative to the fixture's directory, and rows without --catalogue
// work on the built-in set. Eq pins a message to the last byte; StartsWith and EndsWith serve
// where more text surrounds the part under test. Selection words act one after another in list:
// "pi+ meson" prints pi+ twice, by name and by type, and pi- once. When text writes files the
// repetition is merged, so "abs abs J/psi" makes two files.
const CommandCase commandCases[] = {
    {"help prints the synopsis", {"--help"}, 0, StartsWith(synopsis), IsEmpty()},
    {"the help command prints the same page",
     {"--catalogue", "small.cat", "help"},
     0,
     AllOf(StartsWith(synopsis), HasSubstr("\n  retrieve [--raw] DIR\n"),
           HasSubstr("ZQIONMAGNETICMOMENT"),
           HasSubstr("Particle types in the catalogue:\n"
                     "  lepton, meson\n")),
     IsEmpty()},
    {"a command's page names the catalogue's types",
     {"--catalogue", "small.cat", "help", "list"},
     0,
     AllOf(StartsWith("Usage: zqpartutils [OPTIONS] list [SELECTION...]\n"),
           HasSubstr("PDG encoding"), HasSubstr("  lepton, meson\n"), HasSubstr("\nExit status:\n"),
           HasSubstr("\nExample:\n  zqpartutils list ")),
     IsEmpty()},
    {"command --help prints the command's page",
     {"isotope", "--help"},
     0,
     AllOf(StartsWith("Usage: zqpartutils [OPTIONS] isotope Z A [E] [--data FILE]\n"),
           HasSubstr("ZQIONMAGNETICMOMENT"), Not(HasSubstr("Particle types"))),
     IsEmpty()},
    {"help for a command that does not exist",
     {"help", "lst"},
     2,
     IsEmpty(),
     Eq("zqpartutils: no command 'lst'; did you mean 'list'?\n"
        "Run 'zqpartutils help' for the list of commands.\n")},
    {"version", {"--version"}, 0, StartsWith("zqpartutils "), IsEmpty()},
    {"an unknown command is named with the closest one",
     {"lst"},
     2,
     IsEmpty(),
     Eq("zqpartutils: unknown command 'lst'; did you mean 'list'?\n" + usageHint)},
    {"an unknown option is named with the closest one",
     {"--catalog", "small.cat", "list"},
     2,
     IsEmpty(),
     StartsWith("zqpartutils: unknown option '--catalog'; did you mean '--catalogue'?\n")},
    {"an option of another command",
     {"list", "--data", "moments.txt"},
     2,
     IsEmpty(),
     StartsWith("zqpartutils: --data is an option of isotope, not of list\n")},
    {"global options after the command",
     {"list", "nu_mu", "--verbose", "2", "--catalogue", "small.cat"},
     0,
     AllOf(StartsWith("Particle nu_mu "), Occurs("Particle ", 1)),
     IsEmpty()},
    {"a command's option before the command",
     {"--data", "moments.txt", "isotope", "1", "1", "0"},
     0,
     EndsWith("magnetic moment: 2.5 nuclear magnetons\n"),
     IsEmpty()},
    {"a single-valued option given twice",
     {"--catalogue", "small.cat", "--catalogue", "small.cat", "list"},
     2,
     IsEmpty(),
     StartsWith("zqpartutils: --catalogue is given 2 times; give it once\n")},
    {"an option without its value",
     {"list", "--verbose"},
     2,
     IsEmpty(),
     StartsWith("zqpartutils: --verbose needs a value: --verbose N\n")},
    {"an argument too many",
     {"retrieve", ".", "extra"},
     2,
     IsEmpty(),
     StartsWith("zqpartutils: 'extra' is one argument too many for 'retrieve [--raw] DIR'\n")},
    {"a verbose level outside the catalogue's levels",
     {"--verbose", "-5", "list"},
     2,
     IsEmpty(),
     StartsWith("zqpartutils: --verbose -5 is out of range; give a level from 0 to 2\n")},
    {"list into a full device",
     {"list", "pi+"},
     1,
     IsEmpty(),
     Eq("zqpartutils: cannot write standard output: No space left on device\n"),
     {},
     "/dev/full"},
    {"isotope into a full device",
     {"isotope", "1", "1", "0", "--data", "moments.txt"},
     1,
     IsEmpty(),
     Eq("zqpartutils: cannot write standard output: No space left on device\n"),
     {},
     "/dev/full"},
    {"catalogue into a full device",
     {"catalogue"},
     1,
     IsEmpty(),
     Eq("zqpartutils: cannot write standard output: No space left on device\n"),
     {},
     "/dev/full"},
    {"help into a full device",
     {"help"},
     1,
     IsEmpty(),
     Eq("zqpartutils: cannot write standard output: No space left on device\n"),
     {},
     "/dev/full"},
    {"no command is a usage error",
     {},
     2,
     IsEmpty(),
     Eq("zqpartutils: a COMMAND is required\n" + usageHint)},
    {"unknown command", {"frobnicate"}, 2, IsEmpty(), EndsWith(usageHint)},
    {"verbose level that is not a number",
     {"--verbose", "loud", "list"},
     2,
     IsEmpty(),
     HasSubstr("loud")},
    {"verbose level",
     {"--verbose", "2", "--catalogue", "small.cat", "list", "nu_mu"},
     0,
     StartsWith("Particle nu_mu "),
     IsEmpty()},
    {"list by name",
     {"--catalogue", "small.cat", "list", "pi+"},
     0,
     AllOf(StartsWith("Particle pi+ "), Occurs("Particle ", 1)),
     IsEmpty()},
    {"each word is one selection",
     {"--catalogue", "small.cat", "list", "pi+", "meson"},
     0,
     AllOf(Occurs("Particle pi+ ", 2), Occurs("Particle pi- ", 1)),
     IsEmpty()},
    {"no word means all",
     {"--catalogue", "small.cat", "list"},
     0,
     Occurs("Particle ", 4),
     IsEmpty()},
    {"a word that selects nothing is named",
     {"--catalogue", "small.cat", "list", "Pion", "lepton"},
     0,
     Occurs("Particle ", 2),
     Eq("zqpartutils: 'Pion' selects no particle; did you mean pi+, pi-?\n")},
    {"nothing selected at all",
     {"--catalogue", "small.cat", "list", "Pion"},
     1,
     IsEmpty(),
     Eq("zqpartutils: 'Pion' selects no particle; did you mean pi+, pi-?\n")},
    {"a PDG encoding selects its particle",
     {"--catalogue", "small.cat", "list", "211", "-13"},
     0,
     AllOf(StartsWith("Particle pi+ "), HasSubstr("\nParticle mu+ "), Occurs("Particle ", 2)),
     IsEmpty()},
    {"an encoding that no particle has",
     {"--catalogue", "small.cat", "list", "2212"},
     1,
     IsEmpty(),
     Eq("zqpartutils: '2212' selects no particle\n")},
    {"a name in another letter case is suggested alone",
     {"--catalogue", "small.cat", "list", "PI+"},
     1,
     IsEmpty(),
     Eq("zqpartutils: 'PI+' selects no particle; did you mean pi+?\n")},
    {"names that begin with the word are suggested",
     {"--catalogue", "small.cat", "text", "out", "pi"},
     1,
     IsEmpty(),
     Eq("zqpartutils: 'pi' selects no particle; did you mean pi+, pi-?\n")},
    {"types are suggested too",
     {"--catalogue", "small.cat", "list", "Meson"},
     1,
     IsEmpty(),
     Eq("zqpartutils: 'Meson' selects no particle; did you mean meson?\n")},
    {"find ignores letter case",
     {"--catalogue", "small.cat", "find", "MU"},
     0,
     Eq("mu+            -13  lepton  105.5 MeV\n"
        "nu_mu           14  lepton  0 MeV\n"),
     Eq("2 particles with 'MU' in the name\n")},
    {"find without a match",
     {"--catalogue", "small.cat", "find", "kaon"},
     1,
     IsEmpty(),
     Eq("zqpartutils: no particle name contains 'kaon'\n")},
    {"show by name and by encoding",
     {"--catalogue", "small.cat", "show", "pi+", "-13"},
     0,
     Eq("pi+\n"
        "  PDG encoding     211\n"
        "  PDG decoding     211: meson, hadron; charge +1; J 0, S 0, L 0; quarks u anti-d; "
        "anti-particle -211\n"
        "  type             meson\n"
        "  mass             125 MeV = 0.125 GeV\n"
        "  width            0 MeV = 0 GeV\n"
        "  lifetime         0 ns = 0 s\n"
        "  charge           1 e\n"
        "  spin J           0\n"
        "  isospin I        1\n"
        "  parity P         -1\n"
        "  C parity         undefined (0)\n"
        "  quark content    none\n"
        "  magnetic moment  none given\n"
        "  stable           no\n"
        "  short-lived      no\n"
        "  anti-particle    pi- (encoding -211)\n"
        "  decay table      1 channel, branching ratios sum to 1\n"
        "    0  br 1  phase_space  -> mu+ nu_mu\n"
        "\n"
        "mu+\n"
        "  PDG encoding     -13\n"
        "  PDG decoding     -13: lepton, SM lepton; charge +1; J 1/2; no quarks; anti-particle "
        "13\n"
        "  type             lepton\n"
        "  mass             105.5 MeV = 0.1055 GeV\n"
        "  width            0 MeV = 0 GeV\n"
        "  lifetime         0 ns = 0 s\n"
        "  charge           1 e\n"
        "  spin J           1/2\n"
        "  isospin I        undefined\n"
        "  parity P         undefined (0)\n"
        "  C parity         undefined (0)\n"
        "  quark content    none\n"
        "  magnetic moment  none given\n"
        "  stable           no\n"
        "  short-lived      no\n"
        "  anti-particle    none\n"
        "  decay table      none\n"),
     IsEmpty()},
    {"show a word that names nothing",
     {"--catalogue", "small.cat", "show", "Pion"},
     1,
     IsEmpty(),
     Eq("zqpartutils: 'Pion' names no particle; did you mean pi+, pi-?\n")},
    {"show needs a word",
     {"--catalogue", "small.cat", "show"},
     2,
     IsEmpty(),
     Eq("zqpartutils: show: WORD is missing; usage: zqpartutils show WORD...\n"
        "Run 'zqpartutils help show' for its usage.\n")},
    {"export as CSV",
     {"--catalogue", "small.cat", "export", "--format", "csv", "nu_mu", "-211"},
     0,
     Eq("name,encoding,type,mass,width,charge,2J,2I,P,C,mu,lifetime,stable,shortlived,quarks,"
        "antiquarks,anti,decays,mass_error,width_error\n"
        "nu_mu,14,lepton,0,0,0,1,-1,0,0,0,0,0,0,\"0,0,0,0,0,0\",\"0,0,0,0,0,0\",0,complete,,\n"
        "pi-,-211,meson,125,0,-1,0,2,-1,0,0,0,0,0,\"0,0,0,0,0,0\",\"0,0,0,0,0,0\",211,complete,,"
        "\n"),
     IsEmpty()},
    {"export quotes what needs quoting",
     {"--catalogue", "quoted.cat", "export", "--format", "csv"},
     0,
     EndsWith("\n\"a,\"\"b\",5,odd,0,0,0,0,-1,0,0,0,0,0,0,\"0,0,0,0,0,0\",\"0,0,0,0,0,0\",0,"
              "complete,,\n"),
     IsEmpty()},
    {"export as JSON with the decay channels",
     {"--catalogue", "small.cat", "export", "--format", "json", "211"},
     0,
     Eq("[\n{\"name\":\"pi+\",\"encoding\":211,\"type\":\"meson\",\"mass\":125.0,\"width\":0.0,"
        "\"charge\":1.0,\"2J\":0,\"2I\":2,\"P\":-1,\"C\":0,\"mu\":0.0,\"lifetime\":0.0,"
        "\"stable\":false,\"shortlived\":false,\"quarks\":[0,0,0,0,0,0],"
        "\"antiquarks\":[0,0,0,0,0,0],\"anti\":-211,\"partial\":false,\"mass_error\":null,\"width_"
        "error\":null,\"decays\":[{\"br\":1.0,"
        "\"kinematics\":\"phase_space\",\"daughters\":[\"mu+\",\"nu_mu\"]}]}\n]\n"),
     IsEmpty()},
    {"export in another format",
     {"--catalogue", "small.cat", "export", "--format", "xml"},
     2,
     IsEmpty(),
     Eq("zqpartutils: --format: 'xml' is neither csv nor json\n"
        "Run 'zqpartutils help export' for its usage.\n")},
    {"export's page tells the columns and the selection",
     {"export", "--help"},
     0,
     AllOf(StartsWith("Usage: zqpartutils [OPTIONS] export --format csv|json [SELECTION...]\n"),
           HasSubstr("2J, 2I, P, C, mu"), HasSubstr("Particle types in the catalogue:")),
     IsEmpty()},
    {"export selecting nothing writes nothing",
     {"--catalogue", "small.cat", "export", "--format", "json", "kaon"},
     1,
     IsEmpty(),
     Eq("zqpartutils: 'kaon' selects no particle\n")},
    {"check finds no error in the built-in set; its partial tables are notes",
     {"check"},
     0,
     Not(HasSubstr("error: ")),
     MatchesRegex("checked [0-9]+ particles: 0 errors, [0-9]+ notes?\n")},
    {"catalogue writes every key",
     {"--catalogue", "small.cat", "catalogue"},
     0,
     Eq(smallCatalogueWritten),
     IsEmpty()},
    {"a catalogue that cannot be opened",
     {"--catalogue", "missing.cat", "list"},
     2,
     IsEmpty(),
     Eq("zqpartutils: missing.cat: cannot be opened: No such file or directory\n")},
    {"a catalogue error names file and line",
     {"--catalogue", "moments.txt", "list"},
     2,
     IsEmpty(),
     Eq("zqpartutils: moments.txt:2: unknown keyword '1'\n")},
    {"text counts the files it wrote",
     {"--catalogue", "small.cat", "text", "out"},
     0,
     IsEmpty(),
     Eq("wrote 4 files to out/\n")},
    {"text creates the directory with its parents",
     {"--catalogue", "small.cat", "text", "deep/er/out/", "pi+"},
     0,
     IsEmpty(),
     Eq("wrote 1 file to deep/er/out/\n")},
    {"html writes no page for anti-particles",
     {"--catalogue", "small.cat", "html", "site"},
     0,
     IsEmpty(),
     Eq("zqpartutils: no page for 2 particles with a negative PDG encoding (nor a row in the "
        "index): mu+ and pi-\nwrote 3 files to site/\n")},
    {"html takes a one-word comment",
     {"--catalogue", "small.cat", "html", "site", "--comment", "note", "lepton"},
     0,
     IsEmpty(),
     Eq("zqpartutils: no page for 1 particle with a negative PDG encoding (nor a row in the "
        "index): mu+\nwrote 2 files to site/\n")},
    {"html selecting nothing writes nothing",
     {"--catalogue", "small.cat", "html", "site", "Pion"},
     1,
     IsEmpty(),
     Eq("zqpartutils: 'Pion' selects no particle; did you mean pi+, pi-?\n")},
    {"a file that could not be written",
     {"--catalogue", "escape.cat", "text", "out"},
     1,
     IsEmpty(),
     Eq("zqpartutils: no file for 1 particle with a name that would place the file outside "
        "out/: ../escape\nwrote 1 file to out/\n")},
    {"a directory that cannot be created",
     {"--catalogue", "small.cat", "text", "small.cat/out"},
     1,
     IsEmpty(),
     Eq("zqpartutils: small.cat/out: cannot be created: small.cat is not a directory\n")},
    {"a directory that is a file",
     {"--catalogue", "small.cat", "text", "small.cat/"},
     1,
     IsEmpty(),
     Eq("zqpartutils: small.cat/: is not a directory\n")},
    {"a directory with a blank is refused",
     {"--catalogue", "small.cat", "text", "my dir"},
     2,
     IsEmpty(),
     Eq("zqpartutils: directory 'my dir' is empty or holds a blank, tab or newline\n")},
    {"an empty directory is refused",
     {"--catalogue", "small.cat", "html", ""},
     2,
     IsEmpty(),
     Eq("zqpartutils: directory '' is empty or holds a blank, tab or newline\n")},
    {"a comment with a tab is refused",
     {"--catalogue", "small.cat", "html", "site", "--comment", "a\tb"},
     2,
     IsEmpty(),
     Eq("zqpartutils: comment 'a\\x09b' is empty or holds a blank, tab or newline\n")},
    {"an empty comment is refused",
     {"--catalogue", "small.cat", "html", "site", "--comment", ""},
     2,
     IsEmpty(),
     HasSubstr("comment '' is empty")},
    {"a catalogue that is a directory",
     {"--catalogue", ".", "list"},
     2,
     IsEmpty(),
     Eq("zqpartutils: .: is a directory, not a file\n")},
    {"a catalogue that is a device is not read",
     {"--catalogue", "/dev/zero", "list"},
     2,
     IsEmpty(),
     Eq("zqpartutils: /dev/zero: is not a regular file (a device, a pipe or a socket)\n")},
    {"particles whose files would coincide are named and nothing is written",
     {"--catalogue", "collide.cat", "text", "out"},
     1,
     IsEmpty(),
     Eq("zqpartutils: ./abs, /abs and abs would share one file, out/abs.txt; nothing written\n"
        "zqpartutils: J/psi and jpsi would share one file, out/jpsi.txt; nothing written\n")},
    {"a page that would replace the index",
     {"--catalogue", "collide.cat", "html", "site", "index", "abs"},
     1,
     IsEmpty(),
     Eq("zqpartutils: the index page and index would share one page, site/index.html; nothing "
        "written\n")},
    {"the same particle selected twice is no collision",
     {"--catalogue", "collide.cat", "text", "out", "abs", "abs", "J/psi"},
     0,
     IsEmpty(),
     Eq("wrote 2 files to out/\n")},
    {"files failing for one reason are told in one line",
     {"text", "blocked", "e-", "e+", "mu-", "mu+", "pi+", "pi-"},
     1,
     IsEmpty(),
     Eq("zqpartutils: could not write 5 files: not a regular file: blocked/e-.txt, blocked/e+.txt, "
        "blocked/mu-.txt and 2 more (--verbose 2 names them all)\nwrote 1 file to blocked/\n")},
    {"verbose level 2 names every file",
     {"--verbose", "2", "text", "blocked", "e-", "e+", "mu-", "mu+", "pi+"},
     1,
     IsEmpty(),
     StartsWith("zqpartutils: could not write 5 files: not a regular file: blocked/e-.txt, "
                "blocked/e+.txt, blocked/mu-.txt, blocked/mu+.txt and blocked/pi+.txt\n")},
    {"one file that fails is named with the reason",
     {"text", "blocked", "e-", "pi-"},
     1,
     IsEmpty(),
     Eq("zqpartutils: could not write blocked/e-.txt: not a regular file\nwrote 1 file to "
        "blocked/\n")},
    {"a file below a directory that is not there",
     {"--catalogue", "collide.cat", "text", "out", "sub/name"},
     1,
     IsEmpty(),
     Eq("zqpartutils: could not write out/sub/name.txt: No such file or directory\n"
        "wrote 0 files to out/\n")},
    {"control bytes in a selection word are shown escaped",
     {"--catalogue", "small.cat", "list", "\x1b[31mPion", "pi+"},
     0,
     StartsWith("Particle pi+ "),
     StartsWith("zqpartutils: '\\x1b[31mPion' selects no particle")},
    {"control bytes in an unknown command are shown escaped",
     {"\x1b[2J"},
     2,
     IsEmpty(),
     StartsWith("zqpartutils: unknown command '\\x1b[2J'\n")},
    {"retrieve from a directory that does not exist",
     {"--catalogue", "small.cat", "retrieve", "no"},
     2,
     IsEmpty(),
     Eq("zqpartutils: retrieve no: cannot be opened: No such file or directory\n")},
    {"retrieve from a file",
     {"--catalogue", "small.cat", "retrieve", "small.cat"},
     2,
     IsEmpty(),
     Eq("zqpartutils: retrieve small.cat: is not a directory\n")},
    {"retrieve option from a directory that does not exist",
     {"--catalogue", "small.cat", "--retrieve", "no", "list"},
     2,
     IsEmpty(),
     Eq("zqpartutils: --retrieve no: cannot be opened: No such file or directory\n")},
    {"retrieve from a directory without files changes nothing",
     {"--catalogue", "small.cat", "retrieve", "."},
     0,
     Eq("0 values changed in 0 particles\n0 unedited values kept their full precision\n"),
     Eq(". holds no text property file of a particle of the catalogue (NAME.txt, as 'text' "
        "writes them); nothing was applied\n")},
    {"isotope from a data file",
     {"isotope", "9", "19", "0.1971", "--data", "moments.txt"},
     0,
     AllOf(HasSubstr("Z = 9"), EndsWith("\nmagnetic moment: 3.605 nuclear magnetons\n")),
     IsEmpty()},
    {"isotope from the environment",
     {"isotope", "1", "1", "0"},
     0,
     EndsWith("magnetic moment: 2.5 nuclear magnetons\n"),
     IsEmpty(),
     {{"ZQIONMAGNETICMOMENT", "moments.txt"}}},
    {"isotope data option before the environment",
     {"isotope", "1", "1", "0", "--data", "moments.txt"},
     0,
     EndsWith("magnetic moment: 2.5 nuclear magnetons\n"),
     IsEmpty(),
     {{"ZQIONMAGNETICMOMENT", "missing.txt"}}},
    {"isotope from the shipped file",
     {"isotope", "1", "1", "0"},
     0,
     EndsWith("magnetic moment: 2.792847351 nuclear magnetons\n"),
     IsEmpty()},
    {"isotope not found",
     {"isotope", "1", "5", "0", "--data", "moments.txt"},
     1,
     IsEmpty(),
     Eq("zqpartutils: no isotope with Z = 1, A = 5 and excitation energy 0 MeV in moments.txt\n"
        "zqpartutils: moments.txt holds no level of Z = 1, A = 5\n")},
    {"a miss names the levels that the file holds",
     {"isotope", "9", "19", "0.2", "--data", "moments.txt"},
     1,
     IsEmpty(),
     Eq("zqpartutils: no isotope with Z = 9, A = 19 and excitation energy 0.2 MeV in moments.txt\n"
        "zqpartutils: moments.txt holds for Z = 9, A = 19: 0.197 MeV (3.605 nuclear magnetons); E "
        "matches a level within 0.1% of the level's energy\n")},
    {"isotope numbers below their ranges",
     {"isotope", "-5", "0", "0", "--data", "moments.txt"},
     2,
     IsEmpty(),
     Eq("zqpartutils: Z -5 is below 0\nzqpartutils: A 0 is below 1\n")},
    {"isotope data file that holds no data line",
     {"isotope", "1", "1", "0", "--data", "small.cat"},
     2,
     IsEmpty(),
     StartsWith("zqpartutils: small.cat: holds no data line that could be read; ")},
    {"isotope data file that is a device",
     {"isotope", "1", "1", "0", "--data", "/dev/zero"},
     2,
     IsEmpty(),
     Eq("zqpartutils: /dev/zero: is not a regular file (a device, a pipe or a socket)\n")},
    {"isotope data file that is a directory",
     {"isotope", "1", "1", "0", "--data", "."},
     2,
     IsEmpty(),
     Eq("zqpartutils: .: is a directory, not a file\n")},
    {"an empty variable counts as unset",
     {"isotope", "1", "1", "0"},
     0,
     EndsWith("magnetic moment: 2.792847351 nuclear magnetons\n"),
     IsEmpty(),
     {{"ZQIONMAGNETICMOMENT", ""}}},
    {"the variable's file is named as the variable's",
     {"isotope", "1", "1", "0"},
     2,
     IsEmpty(),
     Eq("zqpartutils: missing.txt (named by ZQIONMAGNETICMOMENT): cannot be opened: No such file "
        "or directory\n"),
     {{"ZQIONMAGNETICMOMENT", "missing.txt"}}},
    {"isotope data file that cannot be read",
     {"isotope", "1", "1", "0", "--data", "missing.txt"},
     2,
     IsEmpty(),
     Eq("zqpartutils: missing.txt: cannot be opened: No such file or directory\n")},
    {"isotope numbers that are not numbers",
     {"isotope", "one", "1.5", "0.1MeV"},
     2,
     IsEmpty(),
     Eq("zqpartutils: Z 'one' is neither a whole number nor an element symbol\n"
        "zqpartutils: A '1.5' is not a whole number\n"
        "zqpartutils: E '0.1MeV' is not a number\n")},
    {"isotope missing an argument",
     {"isotope", "1"},
     2,
     IsEmpty(),
     Eq("zqpartutils: isotope: A is missing; usage: zqpartutils isotope Z A [E] [--data FILE]\n"
        "Run 'zqpartutils help isotope' for its usage.\n")},
};

// GoogleTest builds a new fixture object for each row, so each run starts in its own directory and
// no row sees files that another one wrote. Rows can therefore reuse names such as out and site,
// and may run in any order.
class ToolCommandTest : public ::testing::TestWithParam<CommandCase> {
 protected:
  // Runs before each test body, once the directory member has been constructed. It writes the same
  // inputs for each row, whether the row uses them or not, so a file added here also becomes
  // visible to the row that retrieves from "." and expects to find nothing to apply.
  void SetUp() override {
    // Besides being the usual catalogue, this file stands in for wrong kinds of input: a data file
    // without a data line, a regular file where a directory is wanted, and a parent under which no
    // directory can be created.
    zqtest::WriteFile(directory.path() / "small.cat", smallCatalogue);
    // One name that is refused and one that is not, so that the run shows both effects: ../escape
    // is reported and gives status 1, while the file for fine is still written and counted.
    zqtest::WriteFile(directory.path() / "escape.cat", escapingCatalogue);
    // The particle's name is a,"b with a comma and a quotation mark in it. In CSV the comma forces
    // quotes around the field and the inner mark is doubled, so the row has to begin with "a,""b"
    // to read back as one field.
    zqtest::WriteFile(directory.path() / "quoted.cat", "particle a,\"b encoding=5 type=odd\n");
    // The name ends in .txt, as property files do, yet no particle of small.cat is called moments.
    // The retrieve row on "." relies on that: it expects the tool to report no property file and
    // to change 0 values.
    zqtest::WriteFile(directory.path() / "moments.txt", moments);
    // For text, the names /abs, ./abs and abs all lead to abs.txt, and J/psi and jpsi both lead to
    // jpsi.txt. One collision stops the whole run, so selecting everything writes nothing, not
    // even the files without a rival. The particle index clashes for html alone, with the index
    // page. Rows that need a write to go ahead have to select names that do not collide.
    zqtest::WriteFile(directory.path() / "collide.cat", collidingCatalogue);
    // Directories where text would write the files of five particles.
    for (const char* name : {"e-", "e+", "mu-", "mu+", "pi+"}) {
      // A directory that already bears the file's name makes the write fail without relying on
      // permissions, which would not stop a privileged user. pi-.txt is left free on purpose: of
      // the six particles asked for in one row, five fail and one is written. Five failures are
      // also enough to shorten the message, which names three files and adds "and 2 more" unless
      // the verbose level is 2. Creating the entries creates blocked itself as well.
      std::filesystem::create_directories(directory.path() / "blocked" /
                                          (std::string(name) + ".txt"));
    }
  }

  // Both the place of the input files and the directory handed to each run, so relative paths in
  // arguments, in environment values and in expected messages refer to it. As a member it exists
  // before SetUp and lasts until the test is over.
  zqtest::TemporaryDirectory directory;
};

// Runs the tool once for the row and checks the three results of that one run.
TEST_P(ToolCommandTest, ExitStatusAndOutputs) {
  const CommandCase& c = GetParam();
  // An empty path means the usual capture, so it has to be ruled out first: exists() is false for
  // an empty path, and without the first test the ordinary rows would be skipped. What remains are
  // the rows that write to /dev/full, a device that some systems lack.
  if (!c.standardOutput.empty() && !std::filesystem::exists(c.standardOutput)) {
    GTEST_SKIP() << c.standardOutput << " is not there; test skipped";
  }
  const zqtest::ToolRun run =
      zqtest::RunTool(c.arguments, directory.path(), c.environment, c.standardOutput);
  // These are EXPECT and not ASSERT, so a failing row reports its status, output and messages
  // together. Standard error is added to the status check because it usually tells why the tool
  // ended differently.
  EXPECT_EQ(run.status, c.status) << run.err;
  EXPECT_THAT(run.out, c.out);
  EXPECT_THAT(run.err, c.err);
}

// ValuesIn takes the rows from the array itself, so a new row becomes a test without any change
// here.
INSTANTIATE_TEST_SUITE_P(Tool, ToolCommandTest, ::testing::ValuesIn(commandCases),
                         zqtest::NamedByDescription());

// What text and html wrote, looked at on disk rather than in the summary.
class ToolFilesTest : public ToolCommandTest {};

// ToolFilesTest inherits the input files and the directory but its tests are plain TEST_F tests,
// run once and without a parameter. GetParam() has no value in them and must not be called.
TEST_F(ToolFilesTest, TextAndHtmlWriteTheFilesTheyCount) {
  // ASSERT, because the checks below look for files that exist only if this run succeeded.
  ASSERT_EQ(zqtest::RunTool({"--catalogue", "small.cat", "text", "out"}, directory.path()).status,
            0);
  // The file name is the particle's name plus .txt, with signs and underscores kept. These are the
  // four particles of small.cat, anti-particles included, which text treats like the others.
  for (const char* name : {"pi+.txt", "pi-.txt", "mu+.txt", "nu_mu.txt"}) {
    EXPECT_TRUE(std::filesystem::is_regular_file(directory.path() / "out" / name)) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(directory.path() / "escape.txt"));
  ASSERT_EQ(zqtest::RunTool({"--catalogue", "small.cat", "html", "site", "--comment", "note"},
                            directory.path())
                .status,
            0);
  // The comment given on the command line has to arrive in the page itself; the summary on
  // standard error would not show whether it did.
  EXPECT_THAT(zqtest::ReadFile(directory.path() / "site" / "index.html"), HasSubstr("note"));
  EXPECT_TRUE(std::filesystem::is_regular_file(directory.path() / "site" / "pi+.html"));
  // html leaves out particles with a negative PDG encoding. pi- has -211 and gets no page, while
  // pi+ with 211 has one. The sign of the encoding decides and not the charge: mu+ has charge 1
  // but encoding -13, and is left out too.
  EXPECT_FALSE(std::filesystem::exists(directory.path() / "site" / "pi-.html"));
}

TEST_F(ToolFilesTest, NothingSelectedWritesNothing) {
  // Pion matches no particle, as names are compared with their letter case. The status alone would
  // not show whether the tool had touched the disk first, hence the check on the directory.
  EXPECT_EQ(
      zqtest::RunTool({"--catalogue", "small.cat", "text", "out", "Pion"}, directory.path()).status,
      1);
  // The output directory itself must be absent, not merely empty: the selection has to be resolved
  // before the directory is created. Creating it earlier would leave an empty out behind after a
  // mistyped name.
  EXPECT_FALSE(std::filesystem::exists(directory.path() / "out"));
}

// A catalogue file that the tool wrote keeps what the built-in set marks: its
// partial tables stay notes of check and show, as for the set itself.
TEST_F(ToolFilesTest, ACatalogueFileKeepsThePartialMarks) {
  // Without --catalogue this writes the built-in set, here to a file through -o. The runs below
  // read that file back, so a failure ends the test at once.
  ASSERT_EQ(zqtest::RunTool({"catalogue", "-o", "plain.cat"}, directory.path()).status, 0);
  const zqtest::ToolRun builtIn = zqtest::RunTool({"check"}, directory.path());
  const zqtest::ToolRun fromFile =
      zqtest::RunTool({"--catalogue", "plain.cat", "check"}, directory.path());
  // Partial tables count as notes and leave the status at 0. check lists its findings on standard
  // output, so that stream is what explains a failure.
  EXPECT_EQ(builtIn.status, 0) << builtIn.out;
  EXPECT_EQ(fromFile.status, 0) << fromFile.out;
  // Equal output means that the marks survived the file, and also that the findings read the same
  // whichever source was checked. A message that named the catalogue file would break this
  // comparison.
  EXPECT_EQ(fromFile.out, builtIn.out);
  EXPECT_EQ(fromFile.err, builtIn.err);
  // The number of tables in the built-in set that are marked partial. It keeps the comparison
  // above from passing when both runs have lost their marks, and it has to be adjusted whenever a
  // table of the set gains or loses the mark.
  EXPECT_THAT(builtIn.out, Occurs("the catalogue marks this table partial", 12));
  // D0 is one of the particles with a partial table. The mark has to reach show as well, which
  // words it differently from check.
  EXPECT_THAT(zqtest::RunTool({"--catalogue", "plain.cat", "show", "D0"}, directory.path()).out,
              HasSubstr("(partial: not every decay mode is listed)"));
  // Reading the written file and writing it again must give the same bytes. That covers the
  // numbers too: a value that lost digits on the way out or in would differ in the second text. It
  // also shows that standard output and -o carry the same content.
  const zqtest::ToolRun again =
      zqtest::RunTool({"--catalogue", "plain.cat", "catalogue"}, directory.path());
  EXPECT_EQ(again.out, zqtest::ReadFile(directory.path() / "plain.cat"));
}

// The export of the whole built-in set loads as JSON and as CSV, with one
// object or row per particle and, in JSON, every decay channel of each.
TEST_F(ToolFilesTest, ExportsOfTheBuiltInSetLoadWhole) {
  // The tool's own catalogue text supplies the expected numbers, so the test needs no change when
  // particles or channels are added to the built-in set. It compares the exports with that text
  // and not with fixed counts.
  const zqtest::ToolRun catalogue = zqtest::RunTool({"catalogue"}, directory.path());
  ASSERT_EQ(catalogue.status, 0);
  // Decay lines counted by the parent's name. A name is entered only when its first decay line is
  // seen, so a particle without channels has no entry; the JSON check below depends on that
  // difference.
  std::map<std::string, std::size_t> channels;
  std::size_t particles = 0;
  std::istringstream lines(catalogue.out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string keyword, name;
    // The first two words of a line are enough: the keyword and the particle it concerns. Comment
    // lines yield "#" as the keyword and are counted nowhere. The text of small.cat would give 4
    // particles and one channel for pi+.
    words >> keyword >> name;
    if (keyword == "particle") ++particles;
    if (keyword == "decay") ++channels[name];
  }

  const zqtest::ToolRun json = zqtest::RunTool({"export", "--format", "json"}, directory.path());
  ASSERT_EQ(json.status, 0) << json.err;
  // parse throws on malformed text, and GoogleTest reports the exception as a failure of this
  // test. Trailing text after the array is an error for it as well, so the output has to be one
  // complete JSON value.
  const nlohmann::json all = nlohmann::json::parse(json.out);
  ASSERT_TRUE(all.is_array());
  EXPECT_EQ(all.size(), particles);
  for (const nlohmann::json& particle : all) {
    // at() throws when the key is missing, and the conversion throws when the value is not a
    // string, so an object of the wrong shape fails the test. The name is the link back to the
    // counts taken from the catalogue text.
    const std::string name = particle.at("name");
    const auto expected = channels.find(name);
    // A particle without a decay table must export null, not an empty array, so that a reader can
    // tell the two apart. With a table, the array must have as many entries as the catalogue has
    // decay lines: pi+ of small.cat would need one.
    if (expected == channels.end()) {
      EXPECT_TRUE(particle.at("decays").is_null()) << name;
    } else {
      EXPECT_EQ(particle.at("decays").size(), expected->second) << name;
    }
  }

  const zqtest::ToolRun csv = zqtest::RunTool({"export", "--format", "csv"}, directory.path());
  ASSERT_EQ(csv.status, 0) << csv.err;
  // Each record ends in a newline and the header adds one line, so two exported particles make
  // three lines. The count holds as long as no quoted field contains a line break. The cast turns
  // the signed result of std::count into the type of particles, which avoids a comparison of mixed
  // signs.
  EXPECT_EQ(static_cast<std::size_t>(std::count(csv.out.begin(), csv.out.end(), '\n')),
            particles + 1);
}

}  // namespace
