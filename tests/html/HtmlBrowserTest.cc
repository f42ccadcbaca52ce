// The written pages as a browser sees them: headless Chromium opens them from
// disk, and the checks read the DOM it rendered.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <libxml/HTMLparser.h>
#include <libxml/xpath.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "ZqHtmlPPReporter.hh"
#include "ZqParticleTable.hh"
#include "ZqTestSupport.hh"

namespace {

namespace fs = std::filesystem;

// Headless Chromium, started once per page with a fresh profile.
class Chromium {
 public:
  // The program named by CHROMIUM, else "chromium" on PATH.
  static std::optional<fs::path> Find() {
    // An empty CHROMIUM counts as unset. Any other value is taken without a look at the file, so a
    // wrong path shows up as a failed run and not as a skipped test.
    if (const char* named = std::getenv("CHROMIUM"); named && *named) return fs::path(named);
    const char* path = std::getenv("PATH");
    std::string_view directories = path ? path : "";
    while (!directories.empty()) {
      const auto colon = directories.find(':');
      // For the last directory there is no colon, and substr with npos takes all that is left.
      // With "/usr/bin:/opt" the candidates are /usr/bin/chromium and then /opt/chromium.
      const fs::path candidate = fs::path(directories.substr(0, colon)) / "chromium";
      if (::access(candidate.c_str(), X_OK) == 0) return candidate;
      if (colon == std::string_view::npos) break;
      directories.remove_prefix(colon + 1);
    }
    return std::nullopt;
  }

  explicit Chromium(fs::path program) : program(std::move(program)) {}

  // The serialised DOM of the loaded page; empty when Chromium failed.
  std::string DumpDom(const fs::path& page) {
    // The directory lives only until the return, so the DOM has to be read into the string before
    // that.
    zqtest::TemporaryDirectory scratch;
    const fs::path dom = scratch.path() / "dom.html";
    // Chromium prints the DOM to standard output, which Run sends to this file.
    if (!Run({"--dump-dom", Url(page)}, dom, scratch.path())) return {};
    return zqtest::ReadFile(dom);
  }

  // A clean exit alone is not enough: the image must also exist. A file left by an earlier run
  // would satisfy that, so the caller removes it first.
  bool Screenshot(const fs::path& page, const fs::path& png) {
    zqtest::TemporaryDirectory scratch;
    return Run({"--screenshot=" + png.string(), "--window-size=1000,900", Url(page)},
               scratch.path() / "stdout.txt", scratch.path()) &&
           fs::exists(png);
  }

  // Chromium's own messages from its last run, for failure reports.
  const std::string& LastLog() const { return lastLog; }

 private:
  // The message for a timeout in Run spells out the 60 s and has to change with this value.
  static constexpr auto timeLimit = std::chrono::seconds(60);

  // The path is put in unescaped, so it must not contain characters with a meaning in a URL, such
  // as # or %.
  static std::string Url(const fs::path& page) { return "file://" + fs::absolute(page).string(); }

  // Starts the program with its output in `output` and its messages in a log, waits for it, and
  // returns true only if it exited with status 0 in time. The log is kept in lastLog because the
  // scratch directory goes away with the caller.
  bool Run(std::vector<std::string> arguments, const fs::path& output, const fs::path& scratch) {
    const fs::path profile = scratch / "profile";
    const fs::path log = scratch / "chromium.log";
    fs::create_directory(profile);
    std::vector<std::string> command = {program.string(),
                                        "--headless",
                                        "--disable-gpu",
                                        "--disable-quic",
                                        "--no-first-run",
                                        "--disable-background-networking",
                                        "--disable-component-update",
                                        "--disable-sync",
                                        "--user-data-dir=" + profile.string()};
    // Chromium refuses to start its sandbox as root; nobody else needs it off.
    if (::geteuid() == 0) command.push_back("--no-sandbox");
    command.insert(command.end(), arguments.begin(), arguments.end());
    // The pointers lead into the strings of `command`, which must not change from here on. The
    // list is built before the fork, leaving the child little to do before execv, and ends in the
    // null pointer that execv requires.
    std::vector<char*> argv;
    for (std::string& word : command) argv.push_back(word.data());
    argv.push_back(nullptr);

    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
      // A group of its own, so that a run out of time ends with all of its
      // helper processes.
      ::setpgid(0, 0);
      const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int err = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int in = ::open("/dev/null", O_RDONLY);
      // Leaves with _exit so that the child does not run the exit handlers or flush the buffers it
      // inherited from the test program.
      if (out < 0 || err < 0 || in < 0) ::_exit(126);
      ::dup2(in, 0);
      ::dup2(out, 1);
      ::dup2(err, 2);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }

    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + timeLimit;
    // With WNOHANG a result of 0 means that the child is still running, so the loop can check the
    // deadline between polls. The steady clock does not jump when the system time is set.
    while (::waitpid(child, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        ::kill(-child, SIGKILL);
        ::waitpid(child, &status, 0);
        lastLog = "Chromium did not finish within 60 s\n" + zqtest::ReadFile(log);
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    lastLog = zqtest::ReadFile(log);
    // A child ended by a signal has no exit status, so WIFEXITED is asked first.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  fs::path program;
  std::string lastLog;
};

// A rendered DOM, queried with XPath.
class RenderedPage {
 public:
  // "page.html" only labels the document, since the text comes from memory. The parser stays
  // silent and off the network, and a failure leaves a null document for IsParsed to report.
  explicit RenderedPage(const std::string& dom)
      : document(htmlReadMemory(dom.data(), static_cast<int>(dom.size()), "page.html", "UTF-8",
                                HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET)) {}

  bool IsParsed() const { return document != nullptr; }

  // The text of every node that the expression selects, in document order.
  std::vector<std::string> Texts(const char* expression) const {
    std::vector<std::string> texts;
    if (!document) return texts;
    std::unique_ptr<xmlXPathContext, decltype(&xmlXPathFreeContext)> context(
        xmlXPathNewContext(document.get()), xmlXPathFreeContext);
    // Declared after the context, so it is freed before it.
    std::unique_ptr<xmlXPathObject, decltype(&xmlXPathFreeObject)> result(
        xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expression), context.get()),
        xmlXPathFreeObject);
    if (!result || !result->nodesetval) return texts;
    for (int i = 0; i < result->nodesetval->nodeNr; ++i) {
      // Returns a copy that the caller has to free. For an attribute node such as @href it holds
      // the attribute's value.
      xmlChar* text = xmlNodeGetContent(result->nodesetval->nodeTab[i]);
      texts.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
      xmlFree(text);
    }
    return texts;
  }

 private:
  struct FreeDocument {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
  };
  std::unique_ptr<xmlDoc, FreeDocument> document;
};

class HtmlBrowserTest : public zqtest::CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    // The search comes first because a skip leaves SetUp at once and the test body does not run,
    // so no pages are written for nothing.
    const std::optional<fs::path> program = Chromium::Find();
    if (!program) {
      GTEST_SKIP() << "no chromium on PATH and CHROMIUM is not set, so no page is rendered in "
                      "a browser";
    }
    chromium.emplace(*program);

    // Six particles, two with decay tables, e+ with a negative encoding: few
    // enough to keep the number of browser starts small.
    InsertStandardParticles();
    // What remains is J/psi, e-, e+, gamma, pi0 and proton; the row counts and lists in the tests
    // depend on this set.
    for (const char* name : {"pi+", "pi-", "mu+", "nu_mu"}) {
      ZqParticleTable::GetParticleTable()->Remove(name);
    }

    ZqHtmlPPReporter reporter;
    reporter.FillList("all");
    reporter.Print(directory.option() + " rendered");
    ASSERT_EQ(reporter.GetUnwrittenFiles(), std::vector<ZqString>{});
  }

  fs::path Index() const { return directory.path() / "index.html"; }

  RenderedPage Render(const fs::path& page) {
    const std::string dom = chromium->DumpDom(page);
    // An ASSERT cannot be used in a function that returns a value. After a failure the test goes
    // on with a page on which queries find nothing.
    EXPECT_FALSE(dom.empty()) << "Chromium rendered nothing for " << page << "\n"
                              << chromium->LastLog();
    return RenderedPage(dom);
  }

  zqtest::TemporaryDirectory directory;
  std::optional<Chromium> chromium;
};

TEST_F(HtmlBrowserTest, IndexTableHasTheHeadingTheUnitsAndOneRowPerListedParticle) {
  const RenderedPage index = Render(Index());
  ASSERT_TRUE(index.IsParsed());
  // Two rows for the heading and the units, then five particles. XPath counts from 1, so
  // position() > 2 below selects just the particles.
  EXPECT_EQ(index.Texts("//table//tr").size(), 2U + 5U) << "e+ has a negative encoding";
  EXPECT_EQ(
      index.Texts("//table//tr[1]/td"),
      (std::vector<std::string>{"Code", "Name", "Mass", "Charge", "Life Time", "Anti-Particle"}));
  EXPECT_EQ(index.Texts("//table//tr[position() > 2]/td[1]"),
            (std::vector<std::string>{"443", "11", "22", "111", "2212"}));
  EXPECT_EQ(index.Texts("//table//tr[position() > 2]/td[2]"),
            (std::vector<std::string>{"J/psi", "e-", "gamma", "pi0", "proton"}));
}

TEST_F(HtmlBrowserTest, EveryIndexLinkOpensItsParticlePageWhichLinksBack) {
  const RenderedPage index = Render(Index());
  // Both queries return the links in document order, so equal indices in the two lists belong to
  // the same link.
  const std::vector<std::string> targets = index.Texts("//table//a/@href");
  const std::vector<std::string> names = index.Texts("//table//a");
  ASSERT_EQ(targets.size(), 5U);
  ASSERT_EQ(names.size(), targets.size());

  for (std::size_t i = 0; i < targets.size(); ++i) {
    // The page is taken from the link and not built from the name, because the two can differ:
    // J/psi is on jpsi.html.
    const fs::path page = directory.path() / targets[i];
    ASSERT_TRUE(fs::exists(page)) << targets[i];
    const RenderedPage rendered = Render(page);
    EXPECT_EQ(rendered.Texts("//h2[1]"), std::vector<std::string>{names[i]}) << targets[i];
    const std::vector<std::string> back = rendered.Texts("//a[. = 'back to index']/@href");
    ASSERT_EQ(back.size(), 1U) << targets[i];
    const fs::path target = directory.path() / back[0];
    // Compares the files themselves, so any spelling of the path to the index will do. The check
    // for existence comes first because equivalent throws when the files are not there.
    EXPECT_TRUE(fs::exists(target) && fs::equivalent(target, Index())) << back[0];
  }
}

TEST_F(HtmlBrowserTest, SavesScreenshotsOfTheIndexAndOfAPage) {
  const fs::path screenshots = ZQ_SCREENSHOT_DIR;
  fs::create_directories(screenshots);
  for (const auto& [page, png] :
       {std::pair{Index(), screenshots / "index.png"},
        std::pair{directory.path() / "jpsi.html", screenshots / "jpsi.png"}}) {
    // Removes the image of an earlier run, which would otherwise hide that this one wrote nothing.
    fs::remove(png);
    ASSERT_TRUE(chromium->Screenshot(page, png)) << png << "\n" << chromium->LastLog();
    const std::string image = zqtest::ReadFile(png);
    // These eight bytes are the signature that starts each PNG file. For a shorter file substr
    // returns what there is, and the comparison fails.
    EXPECT_EQ(image.substr(0, 8), "\x89PNG\r\n\x1a\n") << png;
    std::cout << "screenshot of " << page.filename() << ": " << png.string() << std::endl;
  }
}

}  // namespace
