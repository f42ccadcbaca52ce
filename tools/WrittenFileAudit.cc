#include "WrittenFileAudit.hh"

#include <filesystem>
#include <iostream>
#include <system_error>

#include "ToolMessages.hh"

namespace fs = std::filesystem;

namespace ZqTool {

int ReportWrittenFiles(const std::set<std::string>& expected,
                       const std::vector<ZqString>& reportedUnwritten,
                       const std::string& baseDirectory) {
  std::set<std::string> unwritten(reportedUnwritten.begin(), reportedUnwritten.end());
  for (const std::string& path : expected) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) unwritten.insert(path);
  }
  std::size_t written = 0;
  for (const std::string& path : expected) written += unwritten.count(path) == 0 ? 1 : 0;
  for (const std::string& path : unwritten) Error("could not write " + path);
  std::cerr << "wrote " << written << (written == 1 ? " file" : " files") << " to " << baseDirectory
            << std::endl;
  return unwritten.empty() ? done : failed;
}

}  // namespace ZqTool
