#ifndef ZQ_CHILD_TOOL_HH
#define ZQ_CHILD_TOOL_HH

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ZqTestSupport.hh"

namespace zqtest {

// The tool started by hand, for what RunTool does not set: the child's
// limits and signals. Standard output and error go to files in `logs`.
class ChildTool {
 public:
  ChildTool(const std::vector<std::string>& arguments, const std::filesystem::path& directory,
            const std::filesystem::path& logs, const std::function<void()>& inChild = {}) {
    std::vector<std::string> texts{ZQ_TOOL_PATH};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    errPath = logs / "stderr";
    const std::string outPath = (logs / "stdout").string();
    const std::string err = errPath.string();
    const std::string where = directory.string();
    pid = ::fork();
    if (pid == 0) {
      std::vector<char*> argv;
      for (std::string& text : texts) argv.push_back(text.data());
      argv.push_back(nullptr);
      const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int errors = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (out < 0 || errors < 0 || ::dup2(out, 1) < 0 || ::dup2(errors, 2) < 0 ||
          ::chdir(where.c_str()) != 0) {
        ::_exit(127);
      }
      ::unsetenv("ZQIONMAGNETICMOMENT");
      if (inChild) inChild();
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
  }

  void Signal(int signal) const { ::kill(pid, signal); }

  // The exit status, or 128 plus the signal that ended it.
  int Wait() const {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  std::string Errors() const { return zqtest::ReadFile(errPath); }

 private:
  pid_t pid = -1;
  std::filesystem::path errPath;
};

}  // namespace zqtest

#endif
