// zqpartutils: publishes, inspects and adjusts particle properties from the
// command line. Everything written about particles is written by the library;
// this program adds argument handling, clear errors and summaries.

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "ZqCatalogueFile.hh"
#include "ZqDecayTable.hh"
#include "ZqHtmlPPReporter.hh"
#include "ZqIsotopeMagneticMomentTable.hh"
#include "ZqParticleDefinition.hh"
#include "ZqParticleFiles.hh"
#include "ZqParticlePropertyData.hh"
#include "ZqParticleTable.hh"
#include "ZqSimplePPReporter.hh"
#include "ZqStandardParticleSet.hh"
#include "ZqTextPPReporter.hh"
#include "ZqTextPPRetriever.hh"
#include "ZqVDecayChannel.hh"
#include "Zqcout.hh"

namespace fs = std::filesystem;

namespace {

// A run ends with failed when the arguments were usable but nothing was selected, found or written
// as asked, and with usageError when an argument, a directory to read, the catalogue or the
// moments file cannot be used.
enum ExitStatus : int { done = 0, failed = 1, usageError = 2 };

// Printed for every help request in place of the page CLI11 would generate, so an option or
// command added in Run has to be added here by hand as well.
constexpr const char* synopsis =
    "Usage:\n"
    "  zqpartutils [--catalogue FILE] [--retrieve DIR]... [--verbose N] COMMAND [ARGUMENTS]\n"
    "  zqpartutils --help | --version\n"
    "\n"
    "Options:\n"
    "  --catalogue FILE  fill the catalogue from FILE instead of the built-in standard set\n"
    "  --retrieve DIR    before COMMAND runs, apply the text property files in DIR;\n"
    "                    may be given several times, applied in the order given\n"
    "  --verbose N       verbose level of the particle catalogue and of every decay\n"
    "                    channel (default 1)\n"
    "\n"
    "Commands:\n"
    "  list [SELECTION...]                       print the selected records\n"
    "  text DIR [SELECTION...]                   one text property file per particle, in DIR\n"
    "  html DIR [--comment WORD] [SELECTION...]  index.html and one page per particle, in DIR\n"
    "  retrieve DIR                              apply DIR's text property files, print changes\n"
    "  catalogue                                 write the whole catalogue as a catalogue file\n"
    "  isotope Z A E [--data FILE]               nuclear magnetic moment of an isotope level\n"
    "\n"
    "SELECTION words are particle names, particle types or 'all'; no word means 'all'.\n";

// Name of the magnetic moment data file that the project ships.
constexpr const char* shippedMomentsName = "ZqIsotopeMagneticMoments.txt";

void Error(const std::string& message) { std::cerr << "zqpartutils: " << message << std::endl; }

// Seventeen significant digits tell any two different doubles apart, so a reported change never
// shows the same number on both sides. The longest such text, with sign, point and exponent, is 24
// characters and fits the buffer.
std::string Real(double value, const char* format = "%.17g") {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Run binds the options to these fields by reference, and the commands share them: directory
// serves text, html and retrieve, selection serves list, text and html. Z, A and E stay text so
// that Isotope can parse them strictly and quote them as typed in its errors.
struct Arguments {
  std::optional<std::string> cataloguePath;
  std::vector<std::string> retrieveDirectories;
  int verbose = 1;
  std::string directory;
  std::vector<std::string> selection;
  std::optional<std::string> comment;
  std::string atomicNumber, atomicMass, energy;
  std::optional<std::string> dataPath;
};

// The library takes a directory and a comment as one blank-separated option
// string: a word that the token rule would split or drop is refused here.
bool IsOptionWord(const std::string& word) {
  return !word.empty() && word.find_first_of(" \t\n") == std::string::npos;
}

bool CheckOptionWord(const std::string& what, const std::string& word) {
  if (IsOptionWord(word)) return true;
  Error(what + " '" + word + "' is empty or holds a blank, tab or newline");
  return false;
}

bool CheckExistingDirectory(const std::string& directory) {
  if (!CheckOptionWord("directory", directory)) return false;
  // With an error_code the query does not throw: a path that is missing or cannot be examined
  // simply counts as not a directory.
  std::error_code error;
  if (fs::is_directory(directory, error)) return true;
  Error("'" + directory + "' is not a directory");
  return false;
}

// The catalogue, its verbose level and any --retrieve, before the command.
int PrepareCatalogue(const Arguments& arguments) {
  // The order matters: the catalogue is filled first, since the verbose level can reach only decay
  // channels that already exist, and the retrievals come last because they edit the particles just
  // inserted.
  ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  if (arguments.cataloguePath) {
    const ZqCatalogueFile::LoadResult result = ZqCatalogueFile::Load(*arguments.cataloguePath);
    if (!result.loaded) {
      std::cerr << result.error << std::endl;
      return usageError;
    }
  } else {
    ZqStandardParticleSet::Insert();
  }
  catalogue->SetVerboseLevel(arguments.verbose);
  ZqParticleTable::Iterator* walk = catalogue->GetIterator();
  // Reset comes before the first Next, so the walk does not depend on where an earlier one
  // stopped.
  walk->Reset();
  while (walk->Next()) {
    const ZqDecayTable* table = walk->Value()->GetDecayTable();
    // A particle may have no decay table; the null test stands first in the condition so that
    // GetChannelCount is not called on it.
    for (int i = 0; table != nullptr && i < table->GetChannelCount(); ++i) {
      table->GetDecayChannel(i)->SetVerboseLevel(arguments.verbose);
    }
  }
  for (const std::string& directory : arguments.retrieveDirectories) {
    // Each directory is checked only when its turn comes. With a good directory followed by a
    // missing one, the first is already applied in memory when usageError ends the run, but the
    // command never starts.
    if (!CheckExistingDirectory(directory)) return usageError;
    ZqTextPPRetriever retriever;
    retriever.Retrieve(directory);
  }
  return done;
}

// Selects every word in turn; false when no word selected anything.
bool Select(ZqVParticlePropertyReporter& reporter, std::vector<std::string> words) {
  // The words are taken by value so that "all" can be put in for an empty selection without
  // touching the caller's arguments.
  if (words.empty()) words.push_back("all");
  bool selected = false;
  for (const std::string& word : words) {
    // A word that selects nothing is reported but does not stop the others: one good and one
    // unknown word give one error line and still return true.
    if (reporter.FillList(word)) {
      selected = true;
    } else {
      Error("'" + word + "' selects no particle");
    }
  }
  return selected;
}

int List(const Arguments& arguments) {
  ZqSimplePPReporter reporter;
  // Select fills the reporter that Print then works from, so it has to come first; if no word
  // matched, nothing is printed.
  if (!Select(reporter, arguments.selection)) return failed;
  reporter.Print("");
  return done;
}

bool CreateDirectory(const std::string& directory) {
  std::error_code error;
  // The return value is of no use here, being false also when the directory already exists. The
  // error code and the check that follows decide, so an existing directory is accepted.
  fs::create_directories(directory, error);
  if (!error && fs::is_directory(directory, error)) return true;
  Error("cannot create directory '" + directory + "'" +
        (error ? ": " + error.message() : std::string()));
  return false;
}

// Checks that every file the reporter should have written is there, and says
// how many it wrote and which it could not.
int ReportWrittenFiles(const std::set<std::string>& expected,
                       const std::vector<ZqString>& reportedUnwritten,
                       const std::string& baseDirectory) {
  // Two sources are merged: what the reporter says it could not write, and what is absent from the
  // disk. A file left by an earlier run would pass the disk check, so the reporter's list is
  // needed too. The set names a path found by both only once.
  std::set<std::string> unwritten(reportedUnwritten.begin(), reportedUnwritten.end());
  for (const std::string& path : expected) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) unwritten.insert(path);
  }
  std::size_t written = 0;
  // Only expected paths are counted. With a, b and c expected, b reported and c absent, the
  // unwritten set is b and c, and one file counts as written. A reported path outside the expected
  // set does not lower the count but still makes the status failed.
  for (const std::string& path : expected) written += unwritten.count(path) == 0 ? 1 : 0;
  for (const std::string& path : unwritten) Error("could not write " + path);
  std::cerr << "wrote " << written << (written == 1 ? " file" : " files") << " to " << baseDirectory
            << std::endl;
  return unwritten.empty() ? done : failed;
}

int Text(const Arguments& arguments) {
  if (!CheckOptionWord("directory", arguments.directory)) return usageError;
  ZqTextPPReporter reporter;
  // The selection is made before the directory is created, so a selection that matches nothing
  // leaves no new directory behind.
  if (!Select(reporter, arguments.selection)) return failed;
  if (!CreateDirectory(arguments.directory)) return failed;
  reporter.Print(arguments.directory);
  const ZqString base = ZqParticleFiles::BaseDirectory(arguments.directory);
  // Holds the paths at which the reporter's files are looked for, so the base directory, name and
  // extension must match what the reporter uses. Being a set, it counts records that map to the
  // same path as one file.
  std::set<std::string> expected;
  for (const ZqParticlePropertyData* record : reporter.GetRecordList()) {
    expected.insert(ZqParticleFiles::FilePath(base, record->GetParticleName(), ".txt"));
  }
  return ReportWrittenFiles(expected, reporter.GetUnwrittenFiles(), base);
}

int Html(const Arguments& arguments) {
  if (!CheckOptionWord("directory", arguments.directory)) return usageError;
  // A comment that is given must be one whole word, because it travels in the same option string
  // as the directory; leaving it out is fine.
  if (arguments.comment && !CheckOptionWord("comment", *arguments.comment)) return usageError;
  ZqHtmlPPReporter reporter;
  if (!Select(reporter, arguments.selection)) return failed;
  if (!CreateDirectory(arguments.directory)) return failed;
  // Directory "out" with comment "draft" becomes "out draft"; without a comment only the
  // separating blank follows the directory.
  reporter.Print(arguments.directory + " " + arguments.comment.value_or(""));
  const ZqString base = ZqParticleFiles::BaseDirectory(arguments.directory);
  // The index is expected whatever was selected, so the file count is one more than the number of
  // particle pages.
  std::set<std::string> expected{base + "index.html"};
  // Anti-particles, with their negative encodings, have no page of their own.
  for (const ZqParticlePropertyData* record : reporter.GetRecordList()) {
    if (record->GetPDGEncoding() < 0) continue;
    expected.insert(ZqParticleFiles::FilePath(base, record->GetParticleName(), ".html"));
  }
  return ReportWrittenFiles(expected, reporter.GetUnwrittenFiles(), base);
}

// The values a retrieval may change, of one particle.
struct Snapshot {
  std::string name;
  double mass, width, charge, lifetime;
  // Kept in channel order, so that position i here is the channel reported as br[i].
  std::vector<double> branchingRatios;
};

// Copies the values in the order of the table's walk. Retrieve pairs two snapshots by position, so
// this order has to be the same before and after the retrieval.
std::vector<Snapshot> TakeSnapshot() {
  std::vector<Snapshot> snapshot;
  ZqParticleTable::Iterator* walk = ZqParticleTable::GetParticleTable()->GetIterator();
  walk->Reset();
  while (walk->Next()) {
    const ZqParticleDefinition* particle = walk->Value();
    // The values must follow the order in which Snapshot declares its fields: four of them are
    // doubles, and a swapped pair would compile without complaint.
    Snapshot values{particle->GetParticleName(), particle->GetMass(),     particle->GetWidth(),
                    particle->GetCharge(),       particle->GetLifetime(), {}};
    const ZqDecayTable* table = particle->GetDecayTable();
    for (int i = 0; table != nullptr && i < table->GetChannelCount(); ++i) {
      values.branchingRatios.push_back(table->GetDecayChannel(i)->GetBR());
    }
    snapshot.push_back(std::move(values));
  }
  return snapshot;
}

bool Differs(double before, double after) {
  // NaN is unequal even to itself, so NaN on both sides is tested apart and counts as unchanged,
  // while a step between NaN and a number counts as a change. There is no tolerance: a difference
  // in the last bit is reported.
  return !(before == after || (std::isnan(before) && std::isnan(after)));
}

int Retrieve(const Arguments& arguments) {
  if (!CheckExistingDirectory(arguments.directory)) return usageError;
  // Any --retrieve directories were applied by PrepareCatalogue before this point, so the printed
  // changes are those of the command's own DIR alone.
  const std::vector<Snapshot> before = TakeSnapshot();
  {
    ZqTextPPRetriever retriever;
    retriever.Retrieve(arguments.directory);
  }
  const std::vector<Snapshot> after = TakeSnapshot();
  std::size_t values = 0;
  std::size_t particles = 0;
  for (std::size_t p = 0; p < before.size() && p < after.size(); ++p) {
    const Snapshot& old = before[p];
    const Snapshot& now = after[p];
    // Remembering the running total lets a particle be counted once however many of its values
    // change: a new mass and a new width add two to values and one to particles.
    const std::size_t valuesBefore = values;
    auto report = [&](const std::string& property, double from, double to) {
      if (!Differs(from, to)) return;
      std::cout << old.name << ' ' << property << ' ' << Real(from) << " -> " << Real(to)
                << std::endl;
      ++values;
    };
    report("mass", old.mass, now.mass);
    report("width", old.width, now.width);
    report("charge", old.charge, now.charge);
    report("lifetime", old.lifetime, now.lifetime);
    for (std::size_t i = 0; i < old.branchingRatios.size(); ++i) {
      report("br[" + std::to_string(i) + "]", old.branchingRatios[i], now.branchingRatios[i]);
    }
    if (values != valuesBefore) ++particles;
  }
  std::cout << values << " values changed in " << particles << " particles" << std::endl;
  return done;
}

int Catalogue() {
  const ZqCatalogueFile::WriteResult result = ZqCatalogueFile::Write(std::cout);
  if (result.written) return done;
  Error("cannot write the catalogue: " + result.error);
  return failed;
}

template <typename Number>
std::optional<Number> ParseWhole(const std::string& text) {
  Number value{};
  const char* last = text.data() + text.size();
  // from_chars skips no blanks and accepts no plus sign, and it stops at the first character that
  // does not fit, hence the test that it reached the end. "12" and "-3" pass as int; "12a", "+12"
  // and a number too large for the type are refused.
  const auto [end, error] = std::from_chars(text.data(), last, value);
  if (text.empty() || error != std::errc() || end != last) return std::nullopt;
  return value;
}

std::optional<double> ParseEnergy(const std::string& text) {
  // strtod would skip leading blanks by itself, so they are refused beforehand. It also stops
  // quietly at the first character it cannot use: "1.5e2" gives 150, while "1.5x" ends early and
  // is refused below.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return std::nullopt;
  return value;
}

fs::path ExecutableDirectory() {
  std::error_code error;
  // On Linux this link names the running executable, so the result does not depend on the working
  // directory or on how the tool was started. If the link cannot be read, the path is empty.
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : executable.parent_path();
}

// The shipped data file: installed beside the tool's bin/ folder, or copied
// next to the tool in the build tree, or in the source tree it was built from.
std::string ShippedMomentsFile() {
  const fs::path here = ExecutableDirectory();
  const fs::path candidates[] = {
      here / ".." / "share" / "zqpartutils" / shippedMomentsName,
      here / shippedMomentsName,
      fs::path(ZQ_SOURCE_MOMENTS_FILE),
  };
  for (const fs::path& candidate : candidates) {
    std::error_code error;
    // The first regular file in the listed order wins. When the tool's own directory is unknown,
    // the first two candidates would be relative to the working directory, so no candidate is
    // accepted.
    if (!here.empty() && fs::is_regular_file(candidate, error)) return candidate.string();
  }
  // Returned even if nothing is there: Isotope tests the path by opening it and names it in its
  // error.
  return ZQ_SOURCE_MOMENTS_FILE;
}

std::string MomentsFile(const Arguments& arguments) {
  // The first source present decides: --data, then the environment variable, then the shipped
  // file. A chosen file that cannot be read is an error in Isotope, not a reason to try the next
  // source.
  if (arguments.dataPath) return *arguments.dataPath;
  if (const char* fromEnvironment = std::getenv("ZQIONMAGNETICMOMENT")) return fromEnvironment;
  return ShippedMomentsFile();
}

int Isotope(const Arguments& arguments) {
  const std::optional<int> atomicNumber = ParseWhole<int>(arguments.atomicNumber);
  const std::optional<int> atomicMass = ParseWhole<int>(arguments.atomicMass);
  const std::optional<double> energy = ParseEnergy(arguments.energy);
  // All three are parsed and reported before the return, so one run shows every bad argument.
  if (!atomicNumber) Error("Z '" + arguments.atomicNumber + "' is not a whole number");
  if (!atomicMass) Error("A '" + arguments.atomicMass + "' is not a whole number");
  if (!energy) Error("E '" + arguments.energy + "' is not a number");
  if (!atomicNumber || !atomicMass || !energy) return usageError;

  const std::string path = MomentsFile(arguments);
  // A directory opens like a file and fails only when read, which would pass
  // for a data file without the wanted isotope.
  std::error_code notADirectory;
  if (fs::is_directory(path, notADirectory) || !std::ifstream(path).is_open()) {
    Error("cannot read the magnetic moment data file '" + path + "'");
    return usageError;
  }
  // The table takes its file from the environment, read once when it is made.
  setenv("ZQIONMAGNETICMOMENT", path.c_str(), 1);
  ZqIsotopeMagneticMomentTable table;
  const ZqIsotopeProperty* level = table.GetIsotope(*atomicNumber, *atomicMass, *energy);
  if (level == nullptr) {
    Error("no isotope with Z = " + arguments.atomicNumber + ", A = " + arguments.atomicMass +
          " and excitation energy " + arguments.energy + " MeV in " + path);
    return failed;
  }
  std::cout << "magnetic moment: "
            << Real(level->GetMagneticMoment() / ZqIsotopeMagneticMomentTable::nuclearMagneton,
                    "%.10g")
            << " nuclear magnetons" << std::endl;
  return done;
}

// Sends the library's console output to standard error for as long as it
// lives, so that standard output carries nothing but a catalogue file.
class ZqcoutToStandardError {
 public:
  // rdbuf installs the new buffer and returns the old one, which the destructor puts back. Copying
  // is deleted because each copy would restore the buffer when it ends, the first of them too
  // early.
  ZqcoutToStandardError() : previous(Zqcout.rdbuf(std::cerr.rdbuf())) {}
  ~ZqcoutToStandardError() { Zqcout.rdbuf(previous); }
  ZqcoutToStandardError(const ZqcoutToStandardError&) = delete;
  ZqcoutToStandardError& operator=(const ZqcoutToStandardError&) = delete;

 private:
  std::streambuf* previous;
};

int Run(int argc, char** argv) {
  Arguments arguments;
  CLI::App app{"Publishes, inspects and adjusts particle properties", "zqpartutils"};
  // No command at all is allowed here so that --version can stand alone; a missing command is
  // reported further down. More than one is refused by CLI11.
  app.require_subcommand(0, 1);
  bool version = false;
  app.add_flag("--version", version, "print the version and exit");
  app.add_option("--catalogue", arguments.cataloguePath, "catalogue file to use");
  // Each --retrieve takes exactly one word. As the field is a vector, the option could otherwise
  // swallow the words after it, such as the command in "--retrieve DIR list".
  app.add_option("--retrieve", arguments.retrieveDirectories, "text property files to apply")
      ->expected(1)
      ->take_all();
  app.add_option("--verbose", arguments.verbose, "verbose level");

  CLI::App* list = app.add_subcommand("list", "print the selected records");
  list->add_option("selection", arguments.selection);
  CLI::App* text = app.add_subcommand("text", "write text property files");
  // Positional words are filled in the order they are declared, so DIR must be added before the
  // selection to receive the first word.
  text->add_option("DIR", arguments.directory)->required();
  text->add_option("selection", arguments.selection);
  CLI::App* html = app.add_subcommand("html", "write HTML pages");
  html->add_option("DIR", arguments.directory)->required();
  html->add_option("--comment", arguments.comment);
  html->add_option("selection", arguments.selection);
  CLI::App* retrieve = app.add_subcommand("retrieve", "apply text property files");
  retrieve->add_option("DIR", arguments.directory)->required();
  CLI::App* catalogue = app.add_subcommand("catalogue", "write the catalogue file");
  CLI::App* isotope = app.add_subcommand("isotope", "nuclear magnetic moment of a level");
  isotope->add_option("Z", arguments.atomicNumber)->required();
  isotope->add_option("A", arguments.atomicMass)->required();
  isotope->add_option("E", arguments.energy)->required();
  isotope->add_option("--data", arguments.dataPath);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << synopsis << std::flush;
    return done;
  } catch (const CLI::ParseError& error) {
    Error(error.what());
    std::cerr << "Run 'zqpartutils --help' for the synopsis." << std::endl;
    return usageError;
  }
  // Answered before the catalogue is filled, so --version works whatever the other options name,
  // and a command given along with it does not run.
  if (version) {
    std::cout << "zqpartutils " << ZQ_VERSION << std::endl;
    return done;
  }
  if (app.get_subcommands().empty()) {
    Error("a COMMAND is required");
    std::cerr << "Run 'zqpartutils --help' for the synopsis." << std::endl;
    return usageError;
  }

  // Declared at function scope so that the redirection lasts until Run returns. It is put in place
  // before PrepareCatalogue because filling the catalogue and applying retrievals already run
  // library code.
  std::optional<ZqcoutToStandardError> libraryOutputToStandardError;
  if (catalogue->parsed()) libraryOutputToStandardError.emplace();
  if (const int status = PrepareCatalogue(arguments); status != done) return status;
  if (list->parsed()) return List(arguments);
  if (text->parsed()) return Text(arguments);
  if (html->parsed()) return Html(arguments);
  if (retrieve->parsed()) return Retrieve(arguments);
  if (catalogue->parsed()) return Catalogue();
  // Parsing allowed at most one command and the empty case has returned, so only isotope is left.
  // A new command needs its own test above this line, or it would end up here.
  return Isotope(arguments);
}

}  // namespace

int main(int argc, char** argv) { return Run(argc, argv); }
