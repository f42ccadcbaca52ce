// A host program built against the installed library: it publishes a small
// catalogue as text files and HTML pages, edits one text file by hand as a
// user would, reads the files back and checks that the edit reached the
// catalogue. Exits with 1 when any step goes wrong.
//
//   publish_and_edit WORK_DIR

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "ZqDecayChannel.hh"
#include "ZqDecayTable.hh"
#include "ZqHtmlPPReporter.hh"
#include "ZqParticleFiles.hh"
#include "ZqParticleTable.hh"
#include "ZqTextPPReporter.hh"
#include "ZqTextPPRetriever.hh"

namespace fs = std::filesystem;

namespace {

// Must stay 1000 times the GeV text below: 0.14 GeV is 140 MeV. The two are changed together, or
// the check after the retrieval fails.
constexpr double editedPionMassMeV = 140.0;
// Line 4 of a text property file starts with the mass in GeV.
constexpr const char* editedPionMassGeV = "1.4000000e-01";

// Counts failed steps instead of stopping at the first, so that one run reports as many problems
// as it can.
class Steps {
 public:
  void Require(bool condition, const std::string& what) {
    if (!condition) {
      std::cerr << "publish_and_edit: FAILED: " << what << std::endl;
      ++failures;
    }
  }
  int ExitStatus() const { return failures == 0 ? 0 : 1; }

 private:
  int failures = 0;
};

void FillCatalogue() {
  ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  // Fields not named here keep the defaults of the property struct. Mass and width are given in
  // MeV, while the text file carries them in GeV: 139.57039 is written as 1.3957039e-01.
  ZqParticleDefinition* piPlus = catalogue->Insert({.name = "pi+",
                                                    .encoding = 211,
                                                    .type = "meson",
                                                    .mass = 139.57039,
                                                    .width = 2.5284e-14,
                                                    .charge = +1,
                                                    .doubledIsospin = 2,
                                                    .parity = -1,
                                                    .lifetime = 26.033,
                                                    .antiEncoding = -211});
  catalogue->Insert({.name = "mu+",
                     .encoding = -13,
                     .type = "lepton",
                     .mass = 105.6583755,
                     .charge = +1,
                     .doubledSpin = 1,
                     .lifetime = 2196.9811,
                     .antiEncoding = 13});
  catalogue->Insert(
      {.name = "nu_mu", .encoding = 14, .type = "lepton", .doubledSpin = 1, .stable = true});

  auto decays = std::make_unique<ZqDecayTable>();
  decays->Insert(std::make_unique<ZqDecayChannel>("phase_space", 0.999877,
                                                  std::vector<ZqString>{"mu+", "nu_mu"}));
  // The table, with the channel it took over, is handed to the pion here, and the local pointer is
  // empty afterwards.
  piPlus->SetDecayTable(std::move(decays));
}

// Replaces the first token of line 4, as someone editing the file would.
bool EditMass(const fs::path& file, const std::string& newMass) {
  // Holds the whole file in memory, because it is written back to the same path. The inner block
  // closes the input before the output stream truncates the file.
  std::vector<std::string> lines;
  {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
  }
  if (lines.size() < 4 || lines[3].empty()) return false;
  const std::string::size_type firstSpace = lines[3].find(' ');
  // The rest is cut from the space onwards, so the separator is kept: "1.3957039e-01 2.5284000e-17
  // ..." becomes "1.4000000e-01 2.5284000e-17 ...". A line without a space is a single token and
  // is replaced whole.
  lines[3] = newMass + (firstSpace == std::string::npos ? "" : lines[3].substr(firstSpace));

  std::ofstream out(file, std::ios::trunc);
  for (const std::string& line : lines) out << line << '\n';
  // Buffered output can fail as late as the flush, so the state of the stream is taken after it.
  return static_cast<bool>(out.flush());
}

// The text files keep eight significant digits.
bool SameToFileAccuracy(double a, double b) { return std::fabs(a - b) <= 1e-7 * std::fabs(b); }

// A file that cannot be opened gives an empty string, which then fails the searches made in the
// index page.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: publish_and_edit WORK_DIR" << std::endl;
    // Wrong usage has its own status, apart from the 1 of a failed step.
    return 2;
  }
  const fs::path textDir = fs::path(argv[1]) / "text";
  const fs::path htmlDir = fs::path(argv[1]) / "html";
  const fs::path pionFile = textDir / ZqParticleFiles::FileName("pi+", ".txt");

  Steps steps;
  std::error_code error;
  for (const fs::path& dir : {textDir, htmlDir}) {
    // With an error code the call does not throw, and a directory that is already there is no
    // error, so the program can run again in the same place.
    fs::create_directories(dir, error);
    steps.Require(!error, "directory " + dir.string() + " made: " + error.message());
  }
  // Every later step writes into or reads from these directories, so going on without them would
  // only add follow-on failures.
  if (steps.ExitStatus() != 0) return steps.ExitStatus();
  FillCatalogue();

  {
    ZqTextPPReporter reporter;
    reporter.FillList("all");
    reporter.Print(textDir.string());
    steps.Require(reporter.GetUnwrittenFiles().empty(), "every text file written");
    for (const char* name : {"pi+", "mu+", "nu_mu"}) {
      steps.Require(fs::exists(textDir / ZqParticleFiles::FileName(name, ".txt")),
                    std::string("text file of ") + name + " in " + textDir.string());
    }
  }

  {
    ZqHtmlPPReporter reporter;
    reporter.FillList("meson");
    // One string carries both the directory and, after a space, the comment that the index page is
    // expected to show.
    reporter.Print(htmlDir.string() + " consumer");
    steps.Require(reporter.GetUnwrittenFiles().empty(), "every HTML page written");
    const std::string index = ReadAll(htmlDir / "index.html");
    steps.Require(index.find("consumer") != std::string::npos, "index page shows the comment");
    steps.Require(index.find(ZqParticleFiles::FileName("pi+", ".html")) != std::string::npos,
                  "index page links to the pi+ page");
    steps.Require(fs::exists(htmlDir / ZqParticleFiles::FileName("pi+", ".html")),
                  "page of pi+ in " + htmlDir.string());
  }

  // The edit has to come after the text files are printed, which would overwrite it, and before
  // they are retrieved.
  steps.Require(EditMass(pionFile, editedPionMassGeV), "mass edited in " + pionFile.string());
  {
    ZqTextPPRetriever retriever;
    retriever.Retrieve(textDir.string());
  }
  const ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  const double pionMass = catalogue->FindParticle("pi+")->GetMass();
  // The old mass of 139.57039 is about 0.43 MeV away while the tolerance is 0.000014 MeV, so this
  // passes only if the edited value arrived.
  steps.Require(SameToFileAccuracy(pionMass, editedPionMassMeV),
                "edited pi+ mass retrieved: " + std::to_string(pionMass) + " MeV");
  // Eight digits turn 105.6583755 into 105.65838, a shift of 0.0000045 MeV that lies within the
  // tolerance of about 0.00001 MeV.
  steps.Require(SameToFileAccuracy(catalogue->FindParticle("mu+")->GetMass(), 105.6583755),
                "unedited mu+ mass kept");

  if (steps.ExitStatus() == 0) {
    std::cout << "publish_and_edit: wrote text files and HTML pages to " << argv[1]
              << ", retrieved the edited pi+ mass of " << pionMass << " MeV" << std::endl;
  }
  return steps.ExitStatus();
}
