// What retrieve, --retrieve and --retrieve-raw make of edited text property
// files: only edits take effect, every refused or unreadable file is named
// with the reason, and values that look typed in the wrong unit are flagged.
// Each case writes the files of a small catalogue, edits them, and runs one
// command line.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "ToolRunner.hh"
#include "ZqTestSupport.hh"

namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::Eq;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Matcher;
using ::testing::Not;
using ::testing::StartsWith;

// Values with more than eight significant digits, or whose conversion to GeV
// or seconds and back is not exact: read back as the library reads them,
// seven of them change in their last digits.
const char* const editCatalogue =
    "particle pi+ encoding=211 type=meson mass=139.57039 width=2.5284e-14 charge=1 2I=2 P=-1 "
    "lifetime=26.033 anti=-211\n"
    "particle pi- encoding=-211 type=meson mass=139.57039 width=2.5284e-14 charge=-1 2I=2 P=-1 "
    "lifetime=26.033 anti=211\n"
    "particle mu+ encoding=-13 type=lepton mass=105.6583755 charge=1 2J=1 lifetime=2196.9811\n"
    "particle nu_mu encoding=14 type=lepton 2J=1\n"
    "particle neutron encoding=2112 type=baryon mass=939.56542052 2J=1 2I=1 P=1 "
    "lifetime=878318597411.26\n"
    "decay pi+ br=0.999877 daughters=mu+,nu_mu\n"
    "decay pi+ br=0.000123 daughters=mu+,nu_mu\n"
    // Channels told apart by their daughters and kinematics; values exact in
    // the files' eight digits.
    "particle K0 encoding=311 type=meson mass=500\n"
    "decay K0 br=0.5 daughters=pi+,pi-\n"
    "decay K0 br=0.25 daughters=mu+,nu_mu\n"
    "decay K0 br=0.25 kinematics=two_body daughters=mu+,pi-\n"
    // Names with a directory, whose files a link can make unreachable.
    "particle sub/a encoding=9001 type=odd\n"
    "particle many/a encoding=9002 type=odd\n"
    "particle many/b encoding=9003 type=odd\n"
    "particle many/c encoding=9004 type=odd\n"
    "particle many/d encoding=9005 type=odd\n"
    "particle many/e encoding=9006 type=odd\n";

// The files that `text` wrote for the catalogue, and ways to edit them.
class PropertyFiles {
 public:
  // The directory must already hold the files that text wrote: the edits below read a file before
  // they change it, or remove it first, and none of them creates a missing directory.
  explicit PropertyFiles(fs::path directory) : directory(std::move(directory)) {}

  // Replaces word `index` (from 0) of line `number` (from 1) of FILE.
  void Word(const std::string& file, int number, std::size_t index, const std::string& text) {
    // The line is split at white space and joined again with single blanks, so a trailing blank,
    // such as channel lines carry, is lost. The retriever is expected to accept that: the ratio of
    // pi+ channel 1 is edited this way and still applied.
    std::vector<std::string> lines = Lines(file);
    std::istringstream split(lines.at(static_cast<std::size_t>(number - 1)));
    std::vector<std::string> words;
    for (std::string word; split >> word;) words.push_back(word);
    // A wrong index throws std::out_of_range here instead of quietly testing an unedited file. It
    // also guarantees at least one word, so the pop_back below never meets an empty string.
    words.at(index) = text;
    std::string edited;
    for (const std::string& word : words) edited += word + " ";
    edited.pop_back();
    // The unchecked index is in range because at() has already accepted the same line number
    // above; a number of 0 wraps round to a huge index and throws there.
    lines[static_cast<std::size_t>(number - 1)] = edited;
    Write(file, lines);
  }

  // Unlike Word, this keeps the text as given, trailing blanks included, so a case can write a
  // channel line in exactly the form that text gives it.
  void Line(const std::string& file, int number, const std::string& text) {
    std::vector<std::string> lines = Lines(file);
    lines.at(static_cast<std::size_t>(number - 1)) = text;
    Write(file, lines);
  }

  // Keeps the first `count` lines of FILE.
  void Keep(const std::string& file, std::size_t count) {
    std::vector<std::string> lines = Lines(file);
    // A count beyond the file's length would add empty lines rather than fail. The shortened file
    // still ends with a line feed, because Write adds one to each line, so these cases reach the
    // checks for missing values and channels and not the one for a missing line feed.
    lines.resize(count);
    Write(file, lines);
  }

  void Append(const std::string& file, const std::string& text) {
    // The file ends with a line feed, so the added text starts a line of its own.
    Whole(file, zqtest::ReadFile(directory / file) + text);
  }

  void Prepend(const std::string& file, const std::string& text) {
    Whole(file, text + zqtest::ReadFile(directory / file));
  }

  void Whole(const std::string& file, const std::string& text) {
    // Nothing is added to the text, which makes this the way to write an empty file or one without
    // a final line feed; Word, Line and Keep cannot produce either from a file that has lines.
    zqtest::WriteFile(directory / file, text);
  }

  void Copy(const std::string& from, const std::string& to) {
    // The target exists already, since text wrote a file for it, and copy_file reports an error
    // for an existing target unless told to overwrite.
    fs::copy_file(directory / from, directory / to, fs::copy_options::overwrite_existing);
  }

  // A link to itself in place of FILE.
  void Loop(const std::string& file) {
    // The name must be free before a link can take it. remove_all also clears a directory with its
    // contents, so the same call serves for "sub" and for "pi+.txt".
    fs::remove_all(directory / file);
    // A relative target is resolved from the directory that holds the link, so the bare last
    // component points back at the link itself. Opening anything through it then fails with "Too
    // many levels of symbolic links", which needs no change of permissions and so also works for a
    // privileged user.
    fs::create_symlink(fs::path(file).filename(), directory / file);
  }

  // A link elsewhere in place of FILE.
  void Link(const std::string& file, const fs::path& target) {
    fs::remove_all(directory / file);
    // A relative target counts from the link's own directory, not from the working directory:
    // "../elsewhere/sub" set at out/sub leads to the sibling of out.
    fs::create_symlink(target, directory / file);
  }

  // A copy of the directory beside it, under another name.
  PropertyFiles CopyAs(const std::string& name) const {
    // The copy lies in the directory where the tool is run, so a command line can name it by the
    // bare name, as the last case does with "more".
    const fs::path copy = directory.parent_path() / name;
    // Without the recursive option the contents of sub and many would be left behind. The copy is
    // a snapshot: later edits of the original do not reach it, nor the other way round.
    fs::copy(directory, copy, fs::copy_options::recursive);
    return PropertyFiles(copy);
  }

 private:
  std::vector<std::string> Lines(const std::string& file) const {
    std::istringstream in(zqtest::ReadFile(directory / file));
    std::vector<std::string> lines;
    // getline drops the line feeds and keeps empty lines, so lines[0] is the file's empty first
    // line and the vector's index is the line number less 1. Whether the last line ended with a
    // line feed is lost.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  void Write(const std::string& file, const std::vector<std::string>& lines) {
    std::string text;
    // Each line gets a line feed, the last one too, since the retriever refuses a file that does
    // not end with one.
    for (const std::string& line : lines) text += line + "\n";
    zqtest::WriteFile(directory / file, text);
  }

  fs::path directory;
};

// One edit and one command line with all that they must produce. The edit runs after text has
// written the files and before the command. The arguments are complete, options included, and
// their paths are relative to the temporary directory.
struct RetrieveCase {
  const char* description;
  std::function<void(PropertyFiles&)> edit;
  std::vector<std::string> arguments;
  // 1 where a file was refused, could not be read or had a channel line that does not match, even
  // when the rest of the command ran. Values that were applied but flagged as doubtful leave it at
  // 0.
  int status;
  // Matcher<std::string> lets one field hold Eq, HasSubstr, StartsWith or a combination. Eq pins
  // the whole stream, so an unexpected extra line fails the case; the others leave the rest of the
  // output open.
  Matcher<std::string> out;
  Matcher<std::string> err;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RetrieveCase. Without it a failure would show the bytes of the struct.
void PrintTo(const RetrieveCase& c, std::ostream* out) { *out << c.description; }

// These constants are copied into retrieveCases when the program starts. Objects of one source
// file are initialised in the order of their definitions, so they must stay above the array.
const std::vector<std::string> retrieve{"--catalogue", "edit.cat", "retrieve", "out"};
const std::string nothingChanged = "0 values changed in 0 particles\n";
// The count is of values that eight digits would change but that were not edited. Two of the seven
// belong to pi+, so 5 remain when its file is not read; its mass is one of the two, so 6 remain
// when that is edited. A new value in editCatalogue that eight digits cannot hold changes this
// number.
const std::string allKept = "7 unedited values kept their full precision\n";
// Expected whenever the mass of pi+ alone becomes 0.125 GeV without --anti. The edit is applied
// all the same and the status stays 0.
const std::string pionsApart =
    "zqpartutils: pi+ mass 139.57039 -> 125 MeV leaves its anti-particle pi- at 139.57039 MeV; "
    "give --anti to apply such an edit to the anti-particle as well\n";

const RetrieveCase retrieveCases[] = {
    {"unedited files change nothing",
     [](PropertyFiles&) {},
     retrieve,
     0,
     Eq(nothingChanged + allKept),
     IsEmpty()},
    {"raw retrieval applies the files' eight digits",
     [](PropertyFiles&) {},
     {"--catalogue", "edit.cat", "retrieve", "--raw", "out"},
     0,
     AllOf(HasSubstr("neutron lifetime 878318597411.26001 -> 878318600000\n"),
           HasSubstr("\n7 values changed in 4 particles\n"), Not(HasSubstr("unedited"))),
     IsEmpty()},
    {"an edit to fewer digits is applied as read",
     [](PropertyFiles& files) { files.Word("pi+.txt", 4, 0, "0.125"); },
     retrieve,
     0,
     Eq("pi+ mass 139.57039 -> 125\n1 value changed in 1 particle\n"
        "6 unedited values kept their full precision\n"),
     Eq(pionsApart)},
    {"edits of every kind, reported in catalogue order",
     [](PropertyFiles& files) {
       files.Word("pi+.txt", 4, 2, "-1");
       files.Word("pi+.txt", 7, 0, "2.5e-01");
       // 2.5e-06 s is 2500 ns, and 1e-3 GeV below is 1 MeV, the units in which the report gives
       // them. None of the four edited values is among the seven that eight digits would change,
       // so the kept count stays at 7.
       files.Word("mu+.txt", 5, 0, "2.5e-06");
       files.Word("neutron.txt", 4, 1, "1e-3");
     },
     retrieve,
     0,
     Eq("mu+ lifetime 2196.9811 -> 2500\n"
        "neutron width 0 -> 1\n"
        "pi+ charge 1 -> -1\n"
        "pi+ br[1] 0.00012300000000000001 -> 0.25\n"
        "4 values changed in 3 particles\n"
        "7 unedited values kept their full precision\n"),
     IsEmpty()},
    {"a file of another particle",
     [](PropertyFiles& files) { files.Copy("pi-.txt", "pi+.txt"); },
     retrieve,
     1,
     AllOf(StartsWith("ZqTextPPRetriever::ModifyPropertyTable:   particle name or encoding "
                      "mismatch for pi+\n"),
           HasSubstr(nothingChanged)),
     Eq("zqpartutils: out/pi+.txt: line 2: holds 'pi-' with encoding -211, expected 'pi+' with "
        "encoding 211\n")},
    {"a byte-order mark before the file's text is named as such",
     [](PropertyFiles& files) { files.Prepend("pi+.txt", "\xEF\xBB\xBF"); },
     retrieve,
     1,
     HasSubstr(nothingChanged),
     Eq("zqpartutils: out/pi+.txt: the file begins with a byte-order mark (bytes EF BB BF), "
        "which the retriever reads as the particle's name; save it without one, as text writes "
        "it\n")},
    {"a wrong encoding",
     [](PropertyFiles& files) { files.Word("pi+.txt", 2, 1, "212"); },
     retrieve,
     1,
     HasSubstr(nothingChanged),
     Eq("zqpartutils: out/pi+.txt: line 2: holds 'pi+' with encoding 212, expected 'pi+' with "
        "encoding 211\n")},
    {"an encoding that is not a number, shown with its control bytes escaped",
     [](PropertyFiles& files) { files.Word("pi+.txt", 2, 1, "2\x1b[1m11"); },
     retrieve,
     1,
     HasSubstr(nothingChanged),
     Eq("zqpartutils: out/pi+.txt: line 2: holds 'pi+' with encoding '2\\x1b[1m11', expected "
        "'pi+' with encoding 211\n")},
    {"an empty file",
     [](PropertyFiles& files) { files.Whole("pi+.txt", ""); },
     retrieve,
     1,
     HasSubstr(nothingChanged),
     Eq("zqpartutils: out/pi+.txt: the file is empty, expected 'pi+' with encoding 211 on line "
        "2\n")},
    {"quantum numbers that differ",
     [](PropertyFiles& files) { files.Word("pi+.txt", 3, 2, "1"); },
     retrieve,
     1,
     AllOf(StartsWith("ZqTextPPRetriever::ModifyPropertyTable:   IJPC mismatch for pi+\n"),
           HasSubstr(nothingChanged)),
     Eq("zqpartutils: out/pi+.txt: line 3: quantum numbers 2I 2J P C are 2 0 1 0, expected 2 0 "
        "-1 0\n")},
    {"a value that is not a number",
     [](PropertyFiles& files) {
       // A good edit of the mass stands before the unreadable width on the same line. That nothing
       // changed shows that the mass was not applied before the width was found to be bad.
       files.Word("pi+.txt", 4, 0, "0.125");
       files.Word("pi+.txt", 4, 1, "abc");
     },
     retrieve,
     1,
     AllOf(StartsWith("ZqTextPPRetriever::ModifyPropertyTable:   unreadable property values for "
                      "pi+\n"),
           HasSubstr(nothingChanged)),
     Eq("zqpartutils: out/pi+.txt: line 4: the width (GeV) 'abc' is not a readable number; "
        "nothing of the file was applied\n")},
    {"a value out of range",
     [](PropertyFiles& files) { files.Word("mu+.txt", 5, 0, "1e-999"); },
     retrieve,
     1,
     HasSubstr(nothingChanged),
     Eq("zqpartutils: out/mu+.txt: line 5: the lifetime (seconds) '1e-999' is not a readable "
        "number; nothing of the file was applied\n")},
    {"a file cut short",
     [](PropertyFiles& files) { files.Keep("pi+.txt", 4); },
     retrieve,
     1,
     HasSubstr(nothingChanged),
     Eq("zqpartutils: out/pi+.txt: the lifetime (seconds) is missing (the file ends on line 4); "
        "nothing of the file was applied\n")},
    {"a branching ratio that is not a number refuses the whole file, the edit before it too",
     [](PropertyFiles& files) {
       files.Word("pi+.txt", 4, 0, "0.125");
       files.Word("pi+.txt", 6, 0, "0.5x");
       files.Word("pi+.txt", 7, 0, "0.5");
     },
     retrieve,
     1,
     StartsWith(nothingChanged),
     Eq("zqpartutils: out/pi+.txt: line 6: the branching ratio '0.5x' of channel 0 is not a "
        "readable number; nothing of the file was applied\n")},
    {"an edited branching ratio on a line whose daughter count differs",
     [](PropertyFiles& files) { files.Line("pi+.txt", 7, "5.0000000e-01 3 phase_space mu+ nu_mu "); },
     retrieve,
     1,
     HasSubstr(nothingChanged),
     Eq("zqpartutils: out/pi+.txt: line 7: expected channel 1 '2 phase_space mu+ nu_mu' after the "
        "ratio, found '3 phase_space mu+ nu_mu'; nothing of the file was applied\n")},
    {"swapped channel lines refuse the whole file",
     [](PropertyFiles& files) {
       files.Word("K0.txt", 4, 0, "0.6");
       // Both lines stay well formed and keep their own ratios; only their order differs from the
       // catalogue's. Taken by position, channel 0 would get 0.25 and channel 1 would get 0.5.
       files.Line("K0.txt", 6, "2.5000000e-01 2 phase_space mu+ nu_mu ");
       files.Line("K0.txt", 7, "5.0000000e-01 2 phase_space pi+ pi- ");
     },
     retrieve,
     1,
     HasSubstr(nothingChanged),
     Eq("zqpartutils: out/K0.txt: line 6: expected channel 0 '2 phase_space pi+ pi-' after the "
        "ratio, found '2 phase_space mu+ nu_mu'; nothing of the file was applied\n")},
    {"a renamed daughter refuses the whole file",
     [](PropertyFiles& files) { files.Line("K0.txt", 6, "5.0000000e-01 2 phase_space pi+ K-"); },
     retrieve,
     1,
     HasSubstr(nothingChanged),
     Eq("zqpartutils: out/K0.txt: line 6: expected channel 0 '2 phase_space pi+ pi-' after the "
        "ratio, found '2 phase_space pi+ K-'; nothing of the file was applied\n")},
    {"another kinematics name refuses the whole file",
     [](PropertyFiles& files) { files.Word("K0.txt", 8, 2, "phase_space"); },
     retrieve,
     1,
     HasSubstr(nothingChanged),
     Eq("zqpartutils: out/K0.txt: line 8: expected channel 2 '2 two_body mu+ pi-' after the "
        "ratio, found '2 phase_space mu+ pi-'; nothing of the file was applied\n")},
    {"a channel line more than the channels refuses the whole file",
     [](PropertyFiles& files) {
       files.Word("K0.txt", 6, 0, "0.4");
       files.Append("K0.txt", "1.0000000e-01 2 phase_space pi+ pi-\n");
     },
     retrieve,
     1,
     HasSubstr(nothingChanged),
     Eq("zqpartutils: out/K0.txt: line 9: expected no more channel lines (K0 has 3 channels), "
        "found one; nothing of the file was applied\n")},
    {"a channel line left out refuses the whole file",
     [](PropertyFiles& files) {
       files.Word("K0.txt", 4, 0, "0.6");
       files.Keep("K0.txt", 7);
     },
     retrieve,
     1,
     HasSubstr(nothingChanged),
     Eq("zqpartutils: out/K0.txt: the file ends on line 7: expected channel 2 '2 two_body mu+ "
        "pi-' after the ratio, found no line for it; nothing of the file was applied\n")},
    {"raw retrieval applies swapped lines as the library reads them and names the line",
     [](PropertyFiles& files) {
       // The same swap as in the refused case above, now with --raw: ratios go to channels by
       // position, so 0.5 and 0.25 change places. The status is 1 although the values were
       // applied.
       files.Line("K0.txt", 6, "2.5000000e-01 2 phase_space mu+ nu_mu ");
       files.Line("K0.txt", 7, "5.0000000e-01 2 phase_space pi+ pi- ");
     },
     {"--catalogue", "edit.cat", "retrieve", "--raw", "out"},
     1,
     AllOf(HasSubstr("K0 br[0] 0.5 -> 0.25\nK0 br[1] 0.25 -> 0.5\n")),
     Eq("zqpartutils: out/K0.txt: line 6: expected channel 0 '2 phase_space pi+ pi-' after the "
        "ratio, found '2 phase_space mu+ nu_mu'; the file was applied as the library's retriever "
        "reads it (--raw)\n")},
    {"a file that does not end with a line feed is refused whole",
     [](PropertyFiles& files) {
       files.Word("mu+.txt", 4, 0, "0.2");
       // The text stops inside the lifetime, which text writes as 2.1969811e-06. What is left,
       // 2.196981, is still a readable number, but of seconds and not microseconds, so the missing
       // line feed is the one sign that the file was cut.
       files.Whole("mu+.txt", "\nmu+ -13\n-1 1 0 0\n0.2 0 1\n2.196981");
     },
     retrieve,
     1,
     HasSubstr(nothingChanged),
     Eq("zqpartutils: out/mu+.txt: the file does not end with a line feed, although text ends "
        "every line with one; it may have been cut short, so nothing of it was applied\n")},
    {"a mass that overflows in MeV is unreadable",
     [](PropertyFiles& files) { files.Word("pi+.txt", 4, 0, "1e306"); },
     retrieve,
     1,
     AllOf(StartsWith("ZqTextPPRetriever::ModifyPropertyTable:   unreadable property values for "
                      "pi+\n"),
           HasSubstr(nothingChanged)),
     Eq("zqpartutils: out/pi+.txt: line 4: the mass (GeV) '1e306' is beyond the range of numbers "
        "in MeV, so it is not readable; nothing of the file was applied\n")},
    {"--anti applies an edit of a mass to the anti-particle as well, on a line of its own",
     [](PropertyFiles& files) { files.Word("pi+.txt", 4, 0, "0.125"); },
     {"--catalogue", "edit.cat", "--anti", "retrieve", "out"},
     0,
     StartsWith("pi+ mass 139.57039 -> 125\npi- mass 139.57039 -> 125\n"
                "2 values changed in 2 particles\n"),
     IsEmpty()},
    {"--anti leaves an anti-particle's own edit of the value",
     [](PropertyFiles& files) {
       // 0.125 GeV for pi+ would also go to pi- under --anti, but the 0.130 GeV in the file of pi-
       // takes precedence, so the two end at 125 and 130 MeV.
       files.Word("pi+.txt", 4, 0, "0.125");
       files.Word("pi-.txt", 4, 0, "0.130");
     },
     {"--catalogue", "edit.cat", "--anti", "retrieve", "out"},
     0,
     StartsWith("pi+ mass 139.57039 -> 125\npi- mass 139.57039 -> 130\n"
                "2 values changed in 2 particles\n"),
     IsEmpty()},
    {"a link in place of a file is not followed",
     [](PropertyFiles& files) {
       // The copy must come before the link, which removes the original file and needs an existing
       // target. As the target is a complete, matching file, the refusal can rest on nothing but
       // the link.
       files.CopyAs("elsewhere");
       files.Link("pi+.txt", "../elsewhere/pi+.txt");
     },
     retrieve,
     1,
     Eq(nothingChanged + "5 unedited values kept their full precision\n"),
     Eq("zqpartutils: out/pi+.txt is a symbolic link, which the retriever does not follow; it "
        "was not read\n")},
    {"a directory link that leads out of the directory",
     [](PropertyFiles& files) {
       files.CopyAs("elsewhere");
       // Here the directory is the link and a.txt behind it is an ordinary file, so a check of the
       // file alone would not notice that the path leaves out/.
       files.Link("sub", "../elsewhere/sub");
     },
     retrieve,
     1,
     HasSubstr(nothingChanged),
     Eq("zqpartutils: out/sub/a.txt lies outside out/ through a directory link; it was not "
        "read\n")},
    {"a file that cannot be opened",
     [](PropertyFiles& files) { files.Loop("sub"); },
     retrieve,
     1,
     Eq(nothingChanged + allKept),
     Eq("zqpartutils: cannot read out/sub/a.txt: Too many levels of symbolic links\n")},
    {"many files unreadable alike are told in one line",
     [](PropertyFiles& files) { files.Loop("many"); },
     retrieve,
     1,
     HasSubstr(nothingChanged),
     Eq("zqpartutils: cannot read 5 files: Too many levels of symbolic links: out/many/a.txt, "
        "out/many/b.txt, out/many/c.txt and 2 more (--verbose 2 names them all)\n")},
    {"with --verbose 2 all of them are named",
     [](PropertyFiles& files) { files.Loop("many"); },
     {"--verbose", "2", "--catalogue", "edit.cat", "retrieve", "out"},
     1,
     HasSubstr(nothingChanged),
     Eq("zqpartutils: cannot read 5 files: Too many levels of symbolic links: out/many/a.txt, "
        "out/many/b.txt, out/many/c.txt, out/many/d.txt and out/many/e.txt\n")},
    {"a mass typed in MeV is applied and flagged",
     [](PropertyFiles& files) { files.Word("pi+.txt", 4, 0, "139.6"); },
     retrieve,
     0,
     StartsWith("pi+ mass 139.57039 -> 139600\n"),
     StartsWith("zqpartutils: out/pi+.txt: pi+ mass 139.57039 -> 139600 MeV is a change by a "
                "factor of 1000 (applied; the file gives masses and widths in GeV)\n")},
    {"a lifetime typed in nanoseconds is applied and flagged",
     [](PropertyFiles& files) { files.Word("mu+.txt", 5, 0, "2196.9811"); },
     retrieve,
     0,
     StartsWith("mu+ lifetime 2196.9811 -> 2196981100000\n"),
     Eq("zqpartutils: out/mu+.txt: mu+ lifetime 2196.9811 -> 2196981100000 ns is a change by a "
        "factor of 1e+09 (applied; the file gives lifetimes in seconds)\n")},
    {"a negative width is applied and flagged",
     [](PropertyFiles& files) { files.Word("pi+.txt", 4, 1, "-2.5e-17"); },
     retrieve,
     0,
     StartsWith("pi+ width 2.5284e-14 -> -2.5000000000000001e-14\n"),
     StartsWith("zqpartutils: out/pi+.txt: pi+ width 2.5284e-14 -> -2.5000000000000001e-14 MeV "
                "is negative (applied; the file gives masses and widths in GeV)\n")},
    {"after a refused file the command still runs and the run fails",
     [](PropertyFiles& files) { files.Copy("pi-.txt", "pi+.txt"); },
     {"--catalogue", "edit.cat", "--retrieve", "out", "list", "nu_mu"},
     1,
     HasSubstr("Particle nu_mu "),
     HasSubstr("out/pi+.txt: line 2: holds 'pi-'")},
    {"--retrieve keeps the full precision",
     [](PropertyFiles&) {},
     {"--catalogue", "edit.cat", "--retrieve", "out", "catalogue"},
     0,
     HasSubstr(" lifetime=878318597411.26001 "),
     IsEmpty()},
    {"--retrieve-raw applies the eight digits",
     [](PropertyFiles&) {},
     {"--catalogue", "edit.cat", "--retrieve-raw", "out", "catalogue"},
     0,
     HasSubstr(" lifetime=878318600000 "),
     IsEmpty()},
    {"directories are applied in the order given",
     [](PropertyFiles& files) {
       // The two directories give pi+ different masses. out is applied first and sets 125 MeV,
       // then more sets 130 MeV, which is what list must show; in the opposite order it would show
       // 125. With --anti the pi- follows, so no remark about the pair is expected.
       files.CopyAs("more").Word("pi+.txt", 4, 0, "0.130");
       files.Word("pi+.txt", 4, 0, "0.125");
     },
     {"--catalogue", "edit.cat", "--anti", "--retrieve", "out", "--retrieve-raw", "more", "list",
      "pi+"},
     0,
     HasSubstr(" mass 130 MeV"),
     IsEmpty()},
};

// The fixture holds no state: each case makes its own temporary directory in the test body, so the
// cases do not depend on one another or on their order.
class RetrieveEditsTest : public ::testing::TestWithParam<RetrieveCase> {};

// The tool runs twice in the same directory: first text writes the property files, then the case's
// command reads them after the edit. edit.cat itself is never edited, so the second run compares
// the files' eight digits with the catalogue's full values.
TEST_P(RetrieveEditsTest, ExitStatusAndOutputs) {
  zqtest::TemporaryDirectory directory;
  zqtest::WriteFile(directory.path() / "edit.cat", editCatalogue);
  // The reporter writes into the directories that a name holds, but makes none.
  fs::create_directories(directory.path() / "out" / "sub");
  // The names sub/a and many/a to many/e need these directories before text runs.
  fs::create_directories(directory.path() / "out" / "many");
  const zqtest::ToolRun text =
      zqtest::RunTool({"--catalogue", "edit.cat", "text", "out"}, directory.path());
  // Stops the case here, since the edits and the comparison mean nothing without the files; the
  // tool's own message tells why it failed.
  ASSERT_EQ(text.status, 0) << text.err;
  PropertyFiles files(directory.path() / "out");
  GetParam().edit(files);

  const zqtest::ToolRun run = zqtest::RunTool(GetParam().arguments, directory.path());

  // The three checks are EXPECT and not ASSERT, so one failing run shows status, output and errors
  // together.
  EXPECT_EQ(run.status, GetParam().status) << run.err;
  EXPECT_THAT(run.out, GetParam().out);
  EXPECT_THAT(run.err, GetParam().err);
}

// GoogleTest demands that the generated test names be unique and made of letters, digits and
// underscores, so a new case needs a description that still tells it apart from the others.
INSTANTIATE_TEST_SUITE_P(Tool, RetrieveEditsTest, ::testing::ValuesIn(retrieveCases),
                         zqtest::NamedByDescription());

}  // namespace

namespace {

// A file larger than any prefix that a reader might stop at: each of 40,000
// channel lines is compared with what text wrote, the last one too.
TEST(LargePropertyFileTest, IsComparedWholeAndALastLineThatCannotBeReadIsNamed) {
  zqtest::TemporaryDirectory directory;
  std::string catalogue = "particle big encoding=1 type=t\nparticle a encoding=2 type=t\n";
  constexpr int channels = 40000;
  // The ratio has twelve significant digits and the file holds eight, 1.2345679e-05, so all 40,000
  // differ from the file and must be recognised as unedited. Their sum is about 0.494, below 1.
  for (int i = 0; i < channels; ++i) catalogue += "decay big br=1.23456789012e-5 daughters=a,a\n";
  zqtest::WriteFile(directory.path() / "big.cat", catalogue);
  ASSERT_EQ(
      zqtest::RunTool({"--catalogue", "big.cat", "text", "out", "big"}, directory.path()).status,
      0);
  const fs::path file = directory.path() / "out" / "big.txt";
  std::string text = zqtest::ReadFile(file);
  // Makes sure that the file really exceeds 1 MiB, or the test would prove little. A channel line
  // such as "1.2345679e-05 2 phase_space a a" takes at least 32 bytes with its line feed, so
  // 40,000 of them give more than 1,280,000.
  ASSERT_GT(text.size(), std::size_t{1} << 20);

  const zqtest::ToolRun unedited =
      zqtest::RunTool({"--catalogue", "big.cat", "retrieve", "out"}, directory.path());
  EXPECT_EQ(unedited.status, 0) << unedited.err;
  // The kept count equals the number of channels, so a comparison that stopped early would show as
  // a smaller number or as a refusal.
  EXPECT_EQ(unedited.out,
            "0 values changed in 0 particles\n40000 unedited values kept their full precision\n");

  // rfind picks the ratio of the last channel, as all channel lines hold the same text. If the
  // files wrote the number in another form, the search would give npos and replace would throw.
  const std::size_t last = text.rfind("1.2345679e-05");
  // The replacement has the same 13 characters, so nothing else in the file moves. Its beginning,
  // 1.2345679e-0, is a valid number, so the word is refused only if it is read to its end.
  text.replace(last, 13, "1.2345679e-0x");
  zqtest::WriteFile(file, text);
  const zqtest::ToolRun edited =
      zqtest::RunTool({"--catalogue", "big.cat", "retrieve", "out"}, directory.path());
  EXPECT_EQ(edited.status, 1);
  EXPECT_THAT(edited.out, StartsWith("0 values changed in 0 particles\n"));
  EXPECT_EQ(edited.err, "zqpartutils: out/big.txt: line " + std::to_string(channels + 5) +
                            ": the branching ratio '1.2345679e-0x' of channel " +
                            std::to_string(channels - 1) +
                            " is not a readable number; nothing of the file was applied\n");
}

}  // namespace
