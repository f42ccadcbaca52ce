/*
 * Checks the directories that commands are given and creates the one they write to, printing the
 * reason for each refusal and returning false. CheckExistingDirectory first applies the option
 * word rule and then asks the file system; CreateDirectory looks for a file in the way before it
 * creates anything, so that its message can name the path that blocks.
 */
#include "OutputDirectory.hh"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "ToolMessages.hh"

namespace fs = std::filesystem;

namespace ZqTool {

namespace {

bool IsOptionWord(const std::string& word) {
  return !word.empty() && word.find_first_of(" \t\n") == std::string::npos;
}

// The first of the directory's leading paths (itself included) that exists
// and is not a directory; empty when there is none.
std::string FirstNonDirectory(const std::string& directory) {
  // For "a/b/c" this tests "a", then "a/b"; if "a/b" is a regular file, "a/b" is returned.
  fs::path leading;
  for (const fs::path& part : fs::path(directory)) {
    leading /= part;
    if (part.empty() || part == "/") continue;
    struct stat status {};
    // Nothing can exist below a path that is missing, so the search ends; other stat failures are
    // left for the creation to report.
    if (::stat(leading.c_str(), &status) != 0) return "";
    if (!S_ISDIR(status.st_mode)) return leading.string();
  }
  return "";
}

// "out" and "out/" name one directory.
bool SamePath(const fs::path& one, const fs::path& other) {
  auto plain = [](fs::path path) {
    path = path.lexically_normal();
    // Normalising "out/" keeps the slash and so leaves no file name; parent_path then gives "out".
    return path.has_filename() ? path : path.parent_path();
  };
  return plain(one) == plain(other);
}

}  // namespace

bool CheckOptionWord(const std::string& what, const std::string& word) {
  if (IsOptionWord(word)) return true;
  Error(what + " '" + word + "' is empty or holds a blank, tab or newline");
  return false;
}

bool CheckExistingDirectory(const std::string& directory, const std::string& namedBy) {
  if (!CheckOptionWord(namedBy + " directory", directory)) return false;
  struct stat status {};
  if (::stat(directory.c_str(), &status) != 0) {
    Error(namedBy + " " + directory + ": cannot be opened: " + SystemReason(errno));
    return false;
  }
  if (S_ISDIR(status.st_mode)) return true;
  Error(namedBy + " " + directory + ": is not a directory");
  return false;
}

bool CreateDirectory(const std::string& directory) {
  if (const std::string blocking = FirstNonDirectory(directory); !blocking.empty()) {
    if (SamePath(blocking, directory)) {
      Error(directory + ": is not a directory");
    } else {
      Error(directory + ": cannot be created: " + blocking + " is not a directory");
    }
    return false;
  }
  std::error_code error;
  fs::create_directories(directory, error);
  // The directory is tested even when creation reports no error, and the message carries a reason
  // only if there is one.
  if (!error && fs::is_directory(directory, error)) return true;
  Error(directory + ": cannot be created" + (error ? ": " + error.message() : std::string()));
  return false;
}

}  // namespace ZqTool
