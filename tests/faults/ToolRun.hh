#ifndef ZQ_FAULTS_TOOL_RUN_HH
#define ZQ_FAULTS_TOOL_RUN_HH

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ZqTestSupport.hh"

extern char** environ;

namespace zqtest {

// What one run of the tool left behind.
struct ToolResult {
  int status = -1;  // exit status; -1 when the tool did not exit normally
  std::string out;
  std::string err;
};

#ifdef ZQ_TOOL_PATH
inline constexpr const char* toolPath = ZQ_TOOL_PATH;
#else
inline constexpr const char* toolPath = nullptr;
#endif

#define ZQ_REQUIRE_TOOL() \
  if (::zqtest::toolPath == nullptr) GTEST_SKIP() << "the zqpartutils tool is not built; test skipped"

// Runs the tool with the arguments, standard input from /dev/null, and
// standard output and error caught in files of `scratch`. No shell is
// involved, so arguments reach the tool byte for byte.
inline ToolResult RunTool(const std::filesystem::path& scratch, std::vector<std::string> arguments) {
  const std::string outPath = (scratch / "tool.out").string();
  const std::string errPath = (scratch / "tool.err").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  arguments.insert(arguments.begin(), toolPath);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  ToolResult result;
  pid_t child = 0;
  const int spawned = posix_spawn(&child, toolPath, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << toolPath;
    return result;
  }
  int waitStatus = 0;
  if (waitpid(child, &waitStatus, 0) == child && WIFEXITED(waitStatus)) {
    result.status = WEXITSTATUS(waitStatus);
  }
  result.out = ReadFile(outPath);
  result.err = ReadFile(errPath);
  return result;
}

}  // namespace zqtest

#endif
