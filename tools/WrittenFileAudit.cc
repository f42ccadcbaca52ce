#include "WrittenFileAudit.hh"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <string_view>
#include <unordered_map>
#include <system_error>

#include "NameIndex.hh"
#include "ToolMessages.hh"

namespace fs = std::filesystem;

namespace ZqTool {

namespace {

constexpr std::size_t shownNames = 3;

struct FailureGroup {
  std::string reason;
  std::vector<std::string> paths;
};

// Whether each file is a regular file, asked of the file system once per
// directory with one listing where many files share the directory (the
// listing tells each entry's type; only a link, or an entry whose type it
// does not tell, costs a status query of its own), and file by file where
// few do.
class RegularFiles {
 public:
  explicit RegularFiles(const std::vector<ParticleFilePlan::File>& files) {
    std::unordered_map<std::string_view, std::size_t> perDirectory;
    for (const ParticleFilePlan::File& file : files) ++perDirectory[DirectoryOf(file.path)];
    for (const auto& [directory, count] : perDirectory) {
      if (count >= filesWorthAListing) List(directory);
    }
  }

  bool IsRegularFile(const std::string& path) const {
    const auto listing = listings.find(DirectoryOf(path));
    if (listing == listings.end()) {
      std::error_code error;
      return fs::is_regular_file(path, error);
    }
    return listing->second.regular.Contains(NameOf(path));
  }

 private:
  static constexpr std::size_t filesWorthAListing = 16;

  // The directory part of a path as written ("" for none) and the name in it.
  static std::string_view DirectoryOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
  }
  static std::string_view NameOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
  }

  void List(std::string_view directory) {
    const std::string path = directory.empty() ? "." : std::string(directory);
    DIR* const listing = ::opendir(path.c_str());
    // A directory that cannot be listed is asked about file by file.
    if (listing == nullptr) return;
    // The names of the regular files, one after another in one text.
    Listing entries;
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    errno = 0;
    while (const dirent* entry = ::readdir(listing)) {
      bool regular = entry->d_type == DT_REG;
      if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
        struct stat status {};
        regular = ::fstatat(::dirfd(listing), entry->d_name, &status, 0) == 0 &&
                  S_ISREG(status.st_mode);
      }
      if (!regular) continue;
      const std::string_view name = entry->d_name;
      spans.emplace_back(entries.text.size(), name.size());
      entries.text.append(name);
    }
    const bool complete = errno == 0;
    ::closedir(listing);
    if (!complete) return;
    // The views are made where the listing is kept for good: a short text
    // moves its bytes when it is moved.
    Listing& kept = listings.emplace(std::string(directory), std::move(entries)).first->second;
    kept.regular = NameIndex(spans.size());
    for (const auto& [start, size] : spans) {
      kept.regular.Insert(std::string_view(kept.text).substr(start, size));
    }
  }

  // The names of the regular files, as views into text.
  struct Listing {
    std::string text;
    NameIndex regular;
  };

  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>()(text);
    }
  };
  std::unordered_map<std::string, Listing, Hash, std::equal_to<>> listings;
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
  const RegularFiles regularFiles(plan.Files());
  for (const ParticleFilePlan::File& file : plan.Files()) {
    const auto reported = reasons.find(file.path);
    if (reported == reasons.end() && regularFiles.IsRegularFile(file.path)) {
      ++written;
      continue;
    }
    // The reporter names every file it fails to write; one it never came to
    // is one after which it stopped, which in the tool only running out of
    // memory makes it do.
    const std::string reason =
        reported != reasons.end()
            ? reported->second
            : std::string("the reporter stopped before it, as it does when memory runs out");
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
