#ifndef ZQ_TOOL_PARTICLE_FILE_PLAN_HH
#define ZQ_TOOL_PARTICLE_FILE_PLAN_HH

#include <string>
#include <vector>

class ZqParticlePropertyData;

namespace ZqTool {

// The files that a file reporter will write for its selected records, worked
// out before it writes: the file of each particle, the particles that get
// none and why, and the particles whose files would be one and the same.
class ParticleFilePlan {
 public:
  enum class Reporter { text, html };

  struct File {
    std::string path;
    // The particle the file is for; empty for the HTML index.
    std::string particle;
  };

  // Selected particles that get no file, for one reason.
  struct Skipped {
    // Follows "N particles": "with a negative PDG encoding ...".
    std::string reason;
    std::vector<std::string> particles;
    // Whether that is a failure (exit status 1) or the reporter's design.
    bool isFailure;
  };

  // Different particles whose files would land on one path.
  struct Collision {
    std::string path;
    std::vector<std::string> particles;
  };

  ParticleFilePlan(Reporter reporter, const std::vector<ZqParticlePropertyData*>& records,
                   const std::string& baseDirectory);

  // Every file that should exist afterwards, each once.
  const std::vector<File>& Files() const { return files; }
  const std::vector<Skipped>& SkippedParticles() const { return skipped; }
  const std::vector<Collision>& Collisions() const { return collisions; }
  // What a file is called in messages: "file" or "page".
  const char* FileKind() const { return reporter == Reporter::html ? "page" : "file"; }

  // The path with "." and empty segments taken out and the directories that
  // exist followed through their links, so that two paths that name one
  // file compare equal.
  static std::string Normalised(const std::string& path);

 private:
  void Skip(const std::string& reason, const std::string& particle, bool isFailure);

  Reporter reporter;
  std::vector<File> files;
  std::vector<Skipped> skipped;
  std::vector<Collision> collisions;
};

}  // namespace ZqTool

#endif
