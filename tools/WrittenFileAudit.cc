#include "WrittenFileAudit.hh"

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>

#include "ToolMessages.hh"

namespace fs = std::filesystem;

namespace ZqTool {

namespace {

constexpr std::size_t shownNames = 3;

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

bool ReportCollisions(const ParticleFilePlan& plan) {
  for (const ParticleFilePlan::Collision& collision : plan.Collisions()) {
    Error(NameList(collision.particles, true) + " would share one " + plan.FileKind() + ", " +
          fs::path(collision.path).lexically_normal().string() + "; nothing written");
  }
  return !plan.Collisions().empty();
}

int ReportWrittenFiles(const ParticleFilePlan& plan,
                       const std::vector<ZqParticleFiles::UnwrittenFile>& unwritten,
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
  // The reporter also names the files of particles the plan skipped; those
  // are told above.
  std::map<std::string, std::string> reasons;
  for (const ZqParticleFiles::UnwrittenFile& file : unwritten)
    reasons.emplace(file.path, file.reason);
  std::vector<FailureGroup> failures;
  std::size_t written = 0;
  for (const ParticleFilePlan::File& file : plan.Files()) {
    const auto reported = reasons.find(file.path);
    std::error_code error;
    if (reported == reasons.end() && fs::is_regular_file(file.path, error)) {
      ++written;
      continue;
    }
    const std::string reason =
        reported != reasons.end() ? reported->second : std::string("not there after writing");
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
