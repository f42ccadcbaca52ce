/*
 * Decides whether a path can serve as an input file by opening it, asking for its status and
 * accepting a regular file alone.
 */
#include "InputFile.hh"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "ToolMessages.hh"

namespace ZqTool {

std::optional<std::string> InputFileProblem(const std::string& path) {
  const int file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (file < 0) return "cannot be opened: " + SystemReason(errno);
  struct stat status {};
  const bool known = ::fstat(file, &status) == 0;
  // Saved before close, which may itself change errno.
  const int reason = errno;
  ::close(file);
  if (!known) return "cannot be opened: " + SystemReason(reason);
  if (S_ISDIR(status.st_mode)) return std::string("is a directory, not a file");
  if (!S_ISREG(status.st_mode))
    return std::string("is not a regular file (a device, a pipe or a socket)");
  return std::nullopt;
}

}  // namespace ZqTool
