#ifndef ZQ_TOOL_RUNNER_HH
#define ZQ_TOOL_RUNNER_HH

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zqtest {

// What one run of the zqpartutils binary left behind.
struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the tool with the arguments in the working directory, standard input
// closed. The environment is the test's own, with ZQIONMAGNETICMOMENT unset
// unless `environment` sets it; a variable mapped to nullopt is removed.
// Standard output is captured, or goes to `standardOutput` when that names a
// file or a device (such as /dev/full) that exists. `openFileLimit`, when
// given, is the most descriptors the tool may hold at once.
ToolRun RunTool(const std::vector<std::string>& arguments,
                const std::filesystem::path& workingDirectory,
                const std::map<std::string, std::optional<std::string>>& environment = {},
                const std::filesystem::path& standardOutput = {},
                std::optional<unsigned> openFileLimit = std::nullopt);

}  // namespace zqtest

#endif
