#ifndef ZQ_TEST_SUPPORT_HH
#define ZQ_TEST_SUPPORT_HH

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <locale>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ZqDecayChannel.hh"
#include "ZqParticleProperties.hh"

class ZqParticleDefinition;

namespace zqtest {

// Sends everything written on Zqcout to a string for as long as it lives.
class ZqcoutCapture {
 public:
  ZqcoutCapture();
  ~ZqcoutCapture();
  ZqcoutCapture(const ZqcoutCapture&) = delete;
  ZqcoutCapture& operator=(const ZqcoutCapture&) = delete;

  std::string str() const { return buffer.str(); }
  void clear() { buffer.str({}); }

 private:
  std::ostringstream buffer;
  std::streambuf* previous;
};

// A fresh directory, removed with everything in it at the end of its life.
class TemporaryDirectory {
 public:
  TemporaryDirectory();
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

  const std::filesystem::path& path() const { return root; }
  // The directory as a base-directory option, with its final "/".
  std::string option() const { return root.string() + "/"; }

 private:
  std::filesystem::path root;
};

// Names each case of a parameterised test after its description, as
// INSTANTIATE_TEST_SUITE_P's last argument: every character that a test's
// name cannot hold becomes '_'.
std::string TestNameOf(std::string description);
struct NamedByDescription {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return TestNameOf(info.param.description);
  }
};

// The whole content of a file; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& content);

// Every entry below the directory by its path relative to it, sorted: a
// directory as "name/", a link as "name -> target", a regular file as
// "name = content", or as "name" alone when only the names are asked for.
// Two listings with contents differ when anything was created, removed or
// rewritten.
enum class Listed { names, contents };
std::vector<std::string> DirectoryListing(const std::filesystem::path& directory,
                                          Listed listed = Listed::contents);

// A file of the shared reference data: `relativePath` in the reference data
// folder, ../shared/data beside the project.
std::filesystem::path ReferenceData(const std::string& relativePath);

// Why a test cannot read the reference data file `path`, and whether it may
// skip for that: only when the whole folder is absent and the environment
// variable CI is unset, so that a continuous integration run that lost the
// folder fails rather than passing with checks left out.
struct MissingReferenceData {
  bool mayBeSkipped;
  std::string message;
};
std::optional<MissingReferenceData> CheckReferenceData(const std::filesystem::path& path);

#define ZQ_REQUIRE_REFERENCE_DATA(path)                                        \
  if (const auto zqMissing = ::zqtest::CheckReferenceData(path); !zqMissing) { \
  } else if (zqMissing->mayBeSkipped)                                          \
    GTEST_SKIP() << zqMissing->message;                                        \
  else                                                                         \
    GTEST_FAIL() << zqMissing->message

// Puts the locale de_DE.UTF-8 (Debian package locales-all) into `german`, or
// tells why a test cannot have it; it may skip only while CI is unset.
std::optional<MissingReferenceData> LoadGermanLocale(std::locale& german);

#define ZQ_REQUIRE_GERMAN_LOCALE(german)                                       \
  if (const auto zqMissing = ::zqtest::LoadGermanLocale(german); !zqMissing) { \
  } else if (zqMissing->mayBeSkipped)                                          \
    GTEST_SKIP() << zqMissing->message;                                        \
  else                                                                         \
    GTEST_FAIL() << zqMissing->message

// The bytes of heap that the process has in use now, as the allocator counts
// them; none where the allocator is not the one it knows (under valgrind).
std::optional<std::size_t> HeapBytesInUse();

// Whether the process runs under valgrind, or was built with the address
// sanitizer: both replace the allocator and its limits.
bool UnderValgrind();
bool UnderAddressSanitizer();

// An ordinary decay channel that counts how often its daughters are resolved.
class CountingDecayChannel : public ZqDecayChannel {
 public:
  using ZqDecayChannel::ZqDecayChannel;
  void FillDaughters() override {
    ++fillCount;
    ZqDecayChannel::FillDaughters();
  }
  int GetFillCount() const { return fillCount; }

 private:
  int fillCount = 0;
};

// Each test starts and ends with an empty catalogue at verbose level 1, a
// cleared property table and no recorded warnings.
class CatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  static ZqParticleDefinition* Insert(ZqParticleProperties properties);
  // A few real particles: pi+, pi-, pi0, mu+, nu_mu, e+, e-, gamma, proton and
  // J/psi, with pi+ -> mu+ nu_mu, pi0 -> gamma gamma and J/psi -> e+ e-.
  static void InsertStandardParticles();
  // Appends a CountingDecayChannel to the parent's decay table.
  static CountingDecayChannel* AddChannel(ZqParticleDefinition* parent,
                                          const std::string& kinematics, double ratio,
                                          std::vector<std::string> daughters);
};

}  // namespace zqtest

#endif
