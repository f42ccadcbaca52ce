#include "WrittenFileAudit.hh"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <iostream>
#include <set>
#include <system_error>

#include "ToolMessages.hh"

namespace fs = std::filesystem;

namespace ZqTool {

namespace {

constexpr std::size_t shownNames = 3;

// Room so small that a failed write most likely ran out of it.
constexpr unsigned long long nearlyFull = 64 * 1024;

bool Inside(const fs::path& path, const fs::path& directory) {
  auto rest = path.begin();
  for (const fs::path& part : directory) {
    if (part.empty()) continue;
    if (rest == path.end() || *rest != part) return false;
    ++rest;
  }
  return true;
}

struct FailureGroup {
  std::string reason;
  std::vector<std::string> paths;
};

}  // namespace

std::string NameList(const std::vector<std::string>& names, bool all) {
  const bool cut = !all && names.size() > shownNames + 1;
  const std::size_t shown = cut ? shownNames : names.size();
  std::string list;
  for (std::size_t i = 0; i < shown; ++i) {
    if (i > 0) list += (i + 1 == shown && !cut) ? " and " : ", ";
    list += names[i];
  }
  if (cut) {
    list += " and " + std::to_string(names.size() - shown) + " more (--verbose 2 names them all)";
  }
  return list;
}

std::string WhyNotWritten(const std::string& path, const std::string& baseDirectory) {
  const fs::path file(path);
  const fs::path directory = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  struct stat status {};
  if (::stat(directory.c_str(), &status) != 0) return SystemReason(errno);
  if (!S_ISDIR(status.st_mode)) return SystemReason(ENOTDIR);
  std::error_code error;
  const fs::path base = fs::weakly_canonical(baseDirectory.empty() ? "." : baseDirectory, error);
  const fs::path where = fs::weakly_canonical(directory, error);
  if (!error && !Inside(where, base)) {
    return "its directories lead out of " + baseDirectory + " through a symbolic link";
  }
  if (::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return SystemReason(EISDIR);
  if (::access(directory.c_str(), W_OK) != 0) return SystemReason(errno);
  if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    return "not a regular file (a device, a pipe or a socket)";
  }
  struct statvfs room {};
  if (::statvfs(directory.c_str(), &room) == 0) {
    if ((room.f_flag & ST_RDONLY) != 0) return SystemReason(EROFS);
    if (static_cast<unsigned long long>(room.f_bavail) * room.f_frsize < nearlyFull ||
        room.f_favail == 0) {
      return SystemReason(ENOSPC);
    }
  }
  return "the write did not complete, for a reason the file system no longer shows";
}

bool ReportCollisions(const ParticleFilePlan& plan) {
  for (const ParticleFilePlan::Collision& collision : plan.Collisions()) {
    Error(NameList(collision.particles, true) + " would share one " + plan.FileKind() + ", " +
          fs::path(collision.path).lexically_normal().string() + "; nothing written");
  }
  return !plan.Collisions().empty();
}

int ReportWrittenFiles(const ParticleFilePlan& plan, const std::vector<ZqString>& reportedUnwritten,
                       const std::string& baseDirectory, int verbose) {
  const bool all = verbose >= 2;
  bool anyFailure = false;
  for (const ParticleFilePlan::Skipped& group : plan.SkippedParticles()) {
    const std::size_t count = group.particles.size();
    Error("no " + std::string(plan.FileKind()) + " for " + std::to_string(count) +
          (count == 1 ? " particle " : " particles ") + group.reason + ": " +
          NameList(group.particles, all));
    anyFailure = anyFailure || group.isFailure;
  }
  // The library also names the files of particles the plan skipped.
  const std::set<std::string> reported(reportedUnwritten.begin(), reportedUnwritten.end());
  std::vector<FailureGroup> failures;
  std::size_t written = 0;
  for (const ParticleFilePlan::File& file : plan.Files()) {
    std::error_code error;
    if (reported.count(file.path) == 0 && fs::is_regular_file(file.path, error)) {
      ++written;
      continue;
    }
    const std::string reason = WhyNotWritten(file.path, baseDirectory);
    auto group = std::find_if(failures.begin(), failures.end(),
                              [&](const FailureGroup& each) { return each.reason == reason; });
    if (group == failures.end()) group = failures.insert(failures.end(), {reason, {}});
    group->paths.push_back(file.path);
  }
  for (const FailureGroup& group : failures) {
    if (group.paths.size() == 1) {
      Error("could not write " + group.paths.front() + ": " + group.reason);
    } else {
      Error("could not write " + std::to_string(group.paths.size()) + " files: " + group.reason +
            ": " + NameList(group.paths, all));
    }
  }
  Note("wrote " + std::to_string(written) + (written == 1 ? " file" : " files") + " to " +
       baseDirectory);
  return anyFailure || !failures.empty() ? failed : done;
}

}  // namespace ZqTool
