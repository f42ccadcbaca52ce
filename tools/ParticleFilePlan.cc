#include "ParticleFilePlan.hh"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "NameIndex.hh"
#include "ZqParticleFiles.hh"
#include "ZqParticlePropertyData.hh"
#include "ZqParticleTable.hh"

namespace fs = std::filesystem;

namespace ZqTool {

namespace {

void AddOnce(std::vector<std::string>& names, const std::string& name) {
  if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

}  // namespace

namespace {

// A path split into its directory part as written ("" for none) and the
// file's name, which is never "." or "..".
std::pair<std::string_view, std::string_view> DirectoryAndName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {std::string_view(), path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// The canonical form of each directory that files go to, asked of the file
// system once per directory rather than once per file: every file of a
// selection usually goes to the one base directory. The file itself is not
// followed: a link there is replaced, not written through, so only the
// directories above it decide where it lands.
class CanonicalDirectories {
 public:
  // The canonical form of the directory as written, as text ending in "/".
  const std::string& Of(std::string_view written) {
    auto known = directories.find(written);
    if (known == directories.end()) {
      const fs::path plain =
          fs::path(written.empty() ? std::string_view(".") : written).lexically_normal();
      std::error_code error;
      const fs::path directory = fs::weakly_canonical(plain, error);
      std::string text = (error ? plain : directory).string();
      if (!text.empty() && text.back() != '/') text += '/';
      known = directories.emplace(std::string(written), std::move(text)).first;
    }
    return known->second;
  }

  std::string Normalised(std::string_view path) {
    const auto [directory, name] = DirectoryAndName(path);
    return Of(directory) + std::string(name);
  }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>()(text);
    }
  };
  std::unordered_map<std::string, std::string, Hash, std::equal_to<>> directories;
};

}  // namespace

std::string ParticleFilePlan::Normalised(const std::string& path) {
  return CanonicalDirectories().Normalised(path);
}

ParticleFilePlan::ParticleFilePlan(Reporter reporter,
                                   const std::vector<ZqParticlePropertyData*>& records,
                                   const std::string& baseDirectory)
    : reporter(reporter) {
  const std::string extension = reporter == Reporter::html ? ".html" : ".txt";
  files.reserve(records.size() + 1);
  if (reporter == Reporter::html) files.push_back({baseDirectory + "index.html", ""});
  // A particle selected twice gets its one file once; only a list that
  // holds a record twice needs to be told which ones.
  std::vector<const ZqParticlePropertyData*> sorted(records.begin(), records.end());
  std::sort(sorted.begin(), sorted.end());
  const bool anyTwice = std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
  std::unordered_set<const ZqParticlePropertyData*> listed;
  const ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  for (const ZqParticlePropertyData* record : records) {
    const std::string& name = record->GetParticleName();
    if (catalogue->FindParticle(name) == nullptr) {
      Skip("no longer in the catalogue", name, true);
    } else if (reporter == Reporter::html && record->GetPDGEncoding() < 0) {
      Skip("with a negative PDG encoding (nor a row in the index)", name, false);
    } else if (!ZqParticleFiles::StaysInBaseDirectory(baseDirectory, name)) {
      Skip("with a name that would place the " + std::string(FileKind()) + " outside " +
               baseDirectory,
           name, true);
    } else if (!anyTwice || listed.insert(record).second) {
      files.push_back({ZqParticleFiles::FilePath(baseDirectory, name, extension), name});
    }
  }
  // Different particles on one path would overwrite each other. Two paths
  // name one file when their directories are one and their names the same,
  // so the names are told apart directory by directory.
  CanonicalDirectories canonical;
  struct Directory {
    NameIndex names;
    // The file of each name, by the name's number.
    std::vector<std::size_t> fileOf;
  };
  std::unordered_map<std::string_view, Directory> byDirectory;
  // The files of each shared path, by the number of the path's first file.
  std::map<std::size_t, std::vector<std::size_t>> shared;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const auto [written, name] = DirectoryAndName(files[i].path);
    const std::string_view canonicalDirectory = canonical.Of(written);
    auto known = byDirectory.find(canonicalDirectory);
    if (known == byDirectory.end()) {
      known = byDirectory.emplace(canonicalDirectory, Directory{NameIndex(), {}}).first;
    }
    Directory& directory = known->second;
    const auto [number, added] = directory.names.Insert(name);
    if (added) {
      directory.fileOf.push_back(i);
      continue;
    }
    std::vector<std::size_t>& sharing = shared[directory.fileOf[number]];
    if (sharing.empty()) sharing.push_back(directory.fileOf[number]);
    sharing.push_back(i);
  }
  for (const auto& [firstFile, sharing] : shared) {
    Collision collision{files[firstFile].path, {}};
    for (const std::size_t each : sharing) {
      AddOnce(collision.particles,
              files[each].particle.empty() ? "the index page" : files[each].particle);
    }
    collisions.push_back(collision);
  }
}

void ParticleFilePlan::Skip(const std::string& reason, const std::string& particle,
                            bool isFailure) {
  for (Skipped& group : skipped) {
    if (group.reason == reason) {
      AddOnce(group.particles, particle);
      return;
    }
  }
  skipped.push_back({reason, {particle}, isFailure});
}

}  // namespace ZqTool
