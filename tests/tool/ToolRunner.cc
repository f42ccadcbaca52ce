/*
 * Runs the tool as a child process and hands back its exit status and output. The argument and
 * environment arrays are built before the fork, so the child only opens, redirects and executes.
 * Output goes to files in a temporary directory rather than pipes, so the parent can wait first
 * and read afterwards without either side blocking on a full pipe.
 */
#include "ToolRunner.hh"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

#include "ZqTestSupport.hh"

// POSIX leaves the declaration of this variable to the program.
extern char** environ;

namespace zqtest {

namespace {

std::vector<std::string> ChildEnvironment(
    const std::map<std::string, std::optional<std::string>>& changes) {
  std::map<std::string, std::optional<std::string>> variables{
      {"ZQIONMAGNETICMOMENT", std::nullopt}};
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const auto equals = text.find('=');
    // The whole name up to the equals sign is compared, so a longer name with the same beginning
    // is still passed on.
    if (equals != std::string::npos && text.compare(0, equals, "ZQIONMAGNETICMOMENT") != 0) {
      variables[text.substr(0, equals)] = text.substr(equals + 1);
    }
  }
  // Applied last, so the caller's changes win over the inherited values.
  for (const auto& [name, value] : changes) variables[name] = value;
  std::vector<std::string> result;
  for (const auto& [name, value] : variables) {
    if (value) result.push_back(name + "=" + *value);
  }
  return result;
}

}  // namespace

ToolRun RunTool(const std::vector<std::string>& arguments,
                const std::filesystem::path& workingDirectory,
                const std::map<std::string, std::optional<std::string>>& environment,
                const std::filesystem::path& standardOutput,
                std::optional<unsigned> openFileLimit) {
  TemporaryDirectory capture;
  const bool captureOut = standardOutput.empty();
  const std::string outPath =
      captureOut ? (capture.path() / "stdout").string() : standardOutput.string();
  const std::string errPath = (capture.path() / "stderr").string();

  std::vector<std::string> argumentTexts{ZQ_TOOL_PATH};
  argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // The pointers lead into the strings, so `argumentTexts` must not change from here until the
  // exec.
  for (std::string& text : argumentTexts) argv.push_back(text.data());
  argv.push_back(nullptr);
  std::vector<std::string> environmentTexts = ChildEnvironment(environment);
  std::vector<char*> envp;
  for (std::string& text : environmentTexts) envp.push_back(text.data());
  envp.push_back(nullptr);
  const std::string directory = workingDirectory.string();

  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    // Only async-signal-safe calls between fork and exec.
    const int in = ::open("/dev/null", O_RDONLY);
    // Opened before the chdir, so a relative path is taken from the test's own directory.
    const int out = captureOut ? ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)
                               : ::open(outPath.c_str(), O_WRONLY);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 ||
        ::dup2(err, 2) < 0 || ::chdir(directory.c_str()) != 0) {
      ::_exit(127);
    }
    if (openFileLimit) {
      // Whatever the test's own runner left open would count against the
      // limit; the tool must start with its three standard streams alone.
      ::close_range(3, ~0U, 0);
      // Soft and hard limit are both set, so an unprivileged tool cannot raise its own limit
      // again.
      const struct rlimit limit { *openFileLimit, *openFileLimit };
      if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) ::_exit(127);
    }
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  int waitStatus = 0;
  if (::waitpid(child, &waitStatus, 0) != child) throw std::runtime_error("waitpid failed");
  ToolRun run;
  // A death by signal is reported as a shell does, for example 128 + 9 = 137 for SIGKILL. A status
  // of 127 can also mean that the child failed before the tool started.
  run.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
  if (captureOut) run.out = ReadFile(outPath);
  run.err = ReadFile(errPath);
  return run;
}

}  // namespace zqtest
