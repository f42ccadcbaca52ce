#ifndef ZQ_TEXT_FILES_TEST_SUPPORT_HH
#define ZQ_TEXT_FILES_TEST_SUPPORT_HH

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "ZqTestSupport.hh"

namespace zqtest {

// Makes `directory` the working directory for as long as it lives, so that
// files named relative to the current directory land somewhere disposable.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(const std::filesystem::path& directory)
      : previous(std::filesystem::current_path()) {
    std::filesystem::current_path(directory);
  }
  ~WorkingDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous, ignored);
  }
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

 private:
  std::filesystem::path previous;
};

// Replaces the first occurrence of `from` in the file, as a person editing it
// would; fails the test when the text is not there.
inline void EditFile(const std::filesystem::path& path, std::string_view from,
                     std::string_view to) {
  std::string content = ReadFile(path);
  const auto at = content.find(from);
  ASSERT_NE(at, std::string::npos) << "\"" << from << "\" not in " << path;
  content.replace(at, from.size(), to);
  WriteFile(path, content);
}

// Every regular file below the directory, as paths relative to it.
inline std::vector<std::string> FilesBelow(const std::filesystem::path& directory) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
    if (entry.is_regular_file()) {
      files.push_back(std::filesystem::relative(entry.path(), directory).string());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace zqtest

#endif
