#include "ParticleFilePlan.hh"

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>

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

std::string ParticleFilePlan::Normalised(const std::string& path) {
  const fs::path plain = fs::path(path).lexically_normal();
  std::error_code error;
  // The file itself is not followed: a link there is replaced, not written
  // through, so only the directories above it decide where it lands.
  const fs::path directory =
      fs::weakly_canonical(plain.parent_path().empty() ? "." : plain.parent_path(), error);
  return error ? plain.string() : (directory / plain.filename()).string();
}

ParticleFilePlan::ParticleFilePlan(Reporter reporter,
                                   const std::vector<ZqParticlePropertyData*>& records,
                                   const std::string& baseDirectory)
    : reporter(reporter) {
  const std::string extension = reporter == Reporter::html ? ".html" : ".txt";
  if (reporter == Reporter::html) files.push_back({baseDirectory + "index.html", ""});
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
    } else {
      const std::string path = ZqParticleFiles::FilePath(baseDirectory, name, extension);
      const bool listed = std::any_of(files.begin(), files.end(), [&](const File& file) {
        return file.path == path && file.particle == name;
      });
      if (!listed) files.push_back({path, name});
    }
  }
  // The same particle selected twice is one file; different particles on
  // one path would overwrite each other.
  std::map<std::string, std::vector<const File*>> byPath;
  for (const File& file : files) byPath[Normalised(file.path)].push_back(&file);
  for (const File& file : files) {
    const auto sharing = byPath.find(Normalised(file.path));
    if (sharing == byPath.end() || sharing->second.size() < 2) continue;
    Collision collision{file.path, {}};
    for (const File* each : sharing->second) {
      AddOnce(collision.particles, each->particle.empty() ? "the index page" : each->particle);
    }
    collisions.push_back(collision);
    byPath.erase(sharing);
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
