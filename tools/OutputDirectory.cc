#include "OutputDirectory.hh"

#include <filesystem>
#include <system_error>

#include "ToolMessages.hh"

namespace fs = std::filesystem;

namespace ZqTool {

namespace {

bool IsOptionWord(const std::string& word) {
  return !word.empty() && word.find_first_of(" \t\n") == std::string::npos;
}

}  // namespace

bool CheckOptionWord(const std::string& what, const std::string& word) {
  if (IsOptionWord(word)) return true;
  Error(what + " '" + word + "' is empty or holds a blank, tab or newline");
  return false;
}

bool CheckExistingDirectory(const std::string& directory) {
  if (!CheckOptionWord("directory", directory)) return false;
  std::error_code error;
  if (fs::is_directory(directory, error)) return true;
  Error("'" + directory + "' is not a directory");
  return false;
}

bool CreateDirectory(const std::string& directory) {
  std::error_code error;
  fs::create_directories(directory, error);
  if (!error && fs::is_directory(directory, error)) return true;
  Error("cannot create directory '" + directory + "'" +
        (error ? ": " + error.message() : std::string()));
  return false;
}

}  // namespace ZqTool
