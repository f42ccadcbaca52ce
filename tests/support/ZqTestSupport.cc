/*
 * Gives the listing tests their surroundings: captured console output, scratch directories, file
 * helpers, checks for what the machine offers, heap measurement and a catalogue in a known state.
 * The capture and directory classes undo in their destructors what their constructors did, so a
 * test that returns early still cleans up. The checks return an empty optional when the
 * requirement is met, and otherwise a message with a flag that decides between skip and failure.
 * CatalogueTest works on process-wide tables and hooks, so it resets them both before and after
 * each test.
 */
#include "ZqTestSupport.hh"

#include <malloc.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "ZqCatalogueMarks.hh"
#include "ZqDecayChannel.hh"
#include "ZqDecayTable.hh"
#include "ZqParticleDefinition.hh"
#include "ZqParticlePropertyTable.hh"
#include "ZqParticleTable.hh"
#include "ZqToolkitTestHooks.hh"
#include "Zqcout.hh"

#if defined(__SANITIZE_ADDRESS__)
#define ZQ_TEST_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The test for the feature sits in an #if of its own because a preprocessor without __has_feature
// could not parse it on the same line as the defined() check.
#define ZQ_TEST_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef ZQ_TEST_ADDRESS_SANITIZER
#include <sanitizer/allocator_interface.h>
#endif
#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#endif

namespace zqtest {

std::string TestNameOf(std::string description) {
  // The cast matters: isalnum is undefined for a negative char. "type's name" becomes
  // "type_s_name"; "a-b" and "a b" both become "a_b", and GoogleTest wants names unique within a
  // suite, so descriptions must differ in more than punctuation.
  for (char& c : description) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return description;
}

// `buffer` is declared before `previous` and so already exists when its stream buffer is
// installed; swapping the two members would break this.
ZqcoutCapture::ZqcoutCapture() : previous(Zqcout.rdbuf(buffer.rdbuf())) {}

// Runs before `buffer` is destroyed, so Zqcout never points at a dead buffer. Captures may nest,
// provided that they end in reverse order: the inner one gives the output back to the outer one.
ZqcoutCapture::~ZqcoutCapture() { Zqcout.rdbuf(previous); }

TemporaryDirectory::TemporaryDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zqtest-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, hence the writable string. If it fails, the
  // constructor throws and the destructor does not run, so nothing is removed.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  root = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
  // Errors are collected here and dropped, since an exception must not leave a destructor. A
  // failed step of the walk yields the end iterator and ends the loop.
  std::error_code ignored;
  // A test may have taken the write bit away; give it back so that removal works.
  for (auto it = std::filesystem::recursive_directory_iterator(root, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    // is_directory follows links, so without the second check a link to a directory would change
    // the permissions of its target, perhaps outside `root`. The bits are restored before the
    // iterator advances, which is when it enters the directory.
    if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
    }
  }
  // The walk visits only what is below `root`, so `root` needs its own call, before the removal.
  std::filesystem::permissions(root, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(root, ignored);
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Stream buffer iterators copy every byte, blanks and line ends included. A file that did not
  // open compares equal to the end at once.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

std::vector<std::string> DirectoryListing(const std::filesystem::path& directory, Listed listed) {
  std::vector<std::string> entries;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
    const std::string name = entry.path().lexically_relative(directory).string();
    // Links are tested first because is_directory would follow them. A file "b" holding "x" in
    // directory "a" gives "a/" and "a/b = x".
    if (entry.is_symlink()) {
      entries.push_back(name + " -> " + std::filesystem::read_symlink(entry.path()).string());
    } else if (entry.is_directory()) {
      entries.push_back(name + "/");
    } else if (listed == Listed::contents) {
      entries.push_back(name + " = " + ReadFile(entry.path()));
    } else {
      entries.push_back(name);
    }
  }
  // Directory iteration has no specified order; sorting makes two listings comparable.
  std::sort(entries.begin(), entries.end());
  return entries;
}

std::filesystem::path ReferenceData(const std::string& relativePath) {
  // Pass a relative path only: an absolute one would replace the folder instead of being appended.
  return std::filesystem::path(ZQ_SHARED_DATA_DIR) / relativePath;
}

std::optional<MissingReferenceData> CheckReferenceData(const std::filesystem::path& path) {
  std::error_code ignored;
  if (std::filesystem::is_regular_file(path, ignored)) return std::nullopt;
  const std::filesystem::path folder(ZQ_SHARED_DATA_DIR);
  // When the folder exists but the file does not, the test fails whether or not CI is set.
  if (std::filesystem::is_directory(folder, ignored)) {
    return MissingReferenceData{false, "the reference data folder " + folder.string() +
                                           " has no file " +
                                           path.lexically_relative(folder).string()};
  }
  const char* ci = std::getenv("CI");
  // An empty CI counts as unset.
  if (ci != nullptr && *ci != '\0') {
    return MissingReferenceData{
        false, "needs the reference data folder " + folder.string() +
                   ", which is not there; CI is set, so this is a failure, not a skip"};
  }
  return MissingReferenceData{true, "needs the reference data folder " + folder.string() +
                                        " (the shared/ folder beside the project), which is "
                                        "not there"};
}

std::optional<MissingReferenceData> LoadGermanLocale(std::locale& german) {
  try {
    // The constructor throws runtime_error when the locale is not installed, and does so before
    // the assignment, so `german` then keeps its old value.
    german = std::locale("de_DE.UTF-8");
    return std::nullopt;
  } catch (const std::runtime_error&) {
  }
  const char* ci = std::getenv("CI");
  if (ci != nullptr && *ci != '\0') {
    return MissingReferenceData{false,
                                "the locale de_DE.UTF-8 is not installed (Debian package "
                                "locales-all); CI is set, so this is a failure, not a skip"};
  }
  return MissingReferenceData{
      true, "the locale de_DE.UTF-8 is not installed (Debian package locales-all)"};
}

bool UnderValgrind() {
#ifdef RUNNING_ON_VALGRIND
  if (RUNNING_ON_VALGRIND) return true;
#endif
  // Without its header, its preloaded library still shows.
  const char* preload = std::getenv("LD_PRELOAD");
  // The null check comes first because a std::string cannot be built from a null pointer.
  return preload != nullptr && std::string(preload).find("vgpreload") != std::string::npos;
}

bool UnderAddressSanitizer() {
#ifdef ZQ_TEST_ADDRESS_SANITIZER
  return true;
#else
  return false;
#endif
}

std::optional<std::size_t> HeapBytesInUse() {
  // Asked at run time and before the allocator is consulted, whereas the sanitizer is settled when
  // compiling.
  if (UnderValgrind()) return std::nullopt;
#ifdef ZQ_TEST_ADDRESS_SANITIZER
  return __sanitizer_get_current_allocated_bytes();
#else
  // Large blocks are mapped apart from the arena and counted apart.
  const struct mallinfo2 heap = mallinfo2();
  return heap.uordblks + heap.hblkhd;
#endif
}

// A fixture that overrides this must call it before inserting anything, since it empties the
// catalogue.
void CatalogueTest::SetUp() {
  ZqParticleTable::GetParticleTable()->RemoveAll();
  ZqCatalogueMarks::GetMarks().Clear();
  ZqParticleTable::GetParticleTable()->SetVerboseLevel(1);
  ZqInternalTestHooks::SetClearObserver({});
  ZqInternalTestHooks::ResetExceptionCalls();
  ZqInternalTestHooks::SetExceptionObserver({});
}

void CatalogueTest::TearDown() {
  // Observers go first: they may hold references to locals of the test body, which are gone by
  // now, and the removal below must not reach them.
  ZqInternalTestHooks::SetClearObserver({});
  ZqInternalTestHooks::SetExceptionObserver({});
  ZqParticleTable::GetParticleTable()->RemoveAll();
  ZqCatalogueMarks::GetMarks().Clear();
}

ZqParticleDefinition* CatalogueTest::Insert(ZqParticleProperties properties) {
  return ZqParticleTable::GetParticleTable()->Insert(std::move(properties));
}

CountingDecayChannel* CatalogueTest::AddChannel(ZqParticleDefinition* parent,
                                                const std::string& kinematics, double ratio,
                                                std::vector<std::string> daughters) {
  // An existing table is kept, so repeated calls append channels to the same parent.
  if (!parent->GetDecayTable()) parent->SetDecayTable(std::make_unique<ZqDecayTable>());
  auto channel = std::make_unique<CountingDecayChannel>(kinematics, ratio, std::move(daughters));
  // Taken before the move, which leaves `channel` null. The decay table owns the channel; the
  // caller only watches it.
  CountingDecayChannel* added = channel.get();
  parent->GetDecayTable()->Insert(std::move(channel));
  return added;
}

void CatalogueTest::InsertStandardParticles() {
  // Quark slots start with down, then up, and slot 3 is charm: pi+ is one up and one anti-down.
  // Width times lifetime is about 6.58e-13, the reduced Planck constant in MeV ns, so the two
  // should change together.
  ZqParticleDefinition* piPlus = Insert({.name = "pi+",
                                         .encoding = 211,
                                         .type = "meson",
                                         .mass = 139.57039,
                                         .width = 2.5284e-14,
                                         .charge = +1,
                                         .doubledIsospin = 2,
                                         .parity = -1,
                                         .lifetime = 26.033,
                                         .quarks = {0, 1, 0, 0, 0, 0},
                                         .antiQuarks = {1, 0, 0, 0, 0, 0},
                                         .antiEncoding = -211});
  Insert({.name = "pi-",
          .encoding = -211,
          .type = "meson",
          .mass = 139.57039,
          .width = 2.5284e-14,
          .charge = -1,
          .doubledIsospin = 2,
          .parity = -1,
          .lifetime = 26.033,
          .quarks = {1, 0, 0, 0, 0, 0},
          .antiQuarks = {0, 1, 0, 0, 0, 0},
          .antiEncoding = 211});
  ZqParticleDefinition* piZero = Insert({.name = "pi0",
                                         .encoding = 111,
                                         .type = "meson",
                                         .mass = 134.9768,
                                         .width = 7.81e-6,
                                         .doubledIsospin = 2,
                                         .parity = -1,
                                         .cParity = +1,
                                         .lifetime = 8.43e-8,
                                         .antiEncoding = 111});
  // Positive leptons have negative encodings in the PDG scheme. A doubled spin of 1 means spin
  // 1/2.
  Insert({.name = "mu+",
          .encoding = -13,
          .type = "lepton",
          .mass = 105.6583755,
          .width = 2.995984e-16,
          .charge = +1,
          .doubledSpin = 1,
          .lifetime = 2196.9811,
          .antiEncoding = 13});
  Insert({.name = "nu_mu",
          .encoding = 14,
          .type = "lepton",
          .doubledSpin = 1,
          .stable = true,
          .antiEncoding = -14});
  Insert({.name = "e+",
          .encoding = -11,
          .type = "lepton",
          .mass = 0.51099895,
          .charge = +1,
          .doubledSpin = 1,
          .stable = true,
          .antiEncoding = 11});
  Insert({.name = "e-",
          .encoding = 11,
          .type = "lepton",
          .mass = 0.51099895,
          .charge = -1,
          .doubledSpin = 1,
          .stable = true,
          .antiEncoding = -11});
  Insert({.name = "gamma",
          .encoding = 22,
          .type = "gamma",
          .doubledSpin = 2,
          .parity = -1,
          .cParity = -1,
          .stable = true});
  Insert({.name = "proton",
          .encoding = 2212,
          .type = "baryon",
          .mass = 938.27208816,
          .charge = +1,
          .doubledSpin = 1,
          .doubledIsospin = 1,
          .parity = +1,
          .magneticMoment = 8.8e-11,
          .stable = true,
          .quarks = {1, 2, 0, 0, 0, 0},
          .antiEncoding = -2212});
  ZqParticleDefinition* jpsi = Insert({.name = "J/psi",
                                       .encoding = 443,
                                       .type = "meson",
                                       .mass = 3096.9,
                                       .width = 0.0926,
                                       .doubledSpin = 2,
                                       .doubledIsospin = 0,
                                       .parity = -1,
                                       .cParity = -1,
                                       .lifetime = 7.1e-12,
                                       .quarks = {0, 0, 0, 1, 0, 0},
                                       .antiQuarks = {0, 0, 0, 1, 0, 0},
                                       .antiEncoding = 443});
  // Daughters are given by name, so these must match the names inserted above.
  AddChannel(piPlus, "phase_space", 0.999877, {"mu+", "nu_mu"});
  AddChannel(piZero, "phase_space", 0.98823, {"gamma", "gamma"});
  AddChannel(jpsi, "phase_space", 0.05971, {"e+", "e-"});
}

}  // namespace zqtest
