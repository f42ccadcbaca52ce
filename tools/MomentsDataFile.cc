/*
 * Chooses the magnetic moment data file by precedence and pairs its path with wording for
 * messages. MomentsDataFile takes the command line's file, then the environment's, and otherwise
 * asks ShippedMomentsDataFile, which searches around the running executable, located through
 * Linux's /proc/self/exe.
 */
#include "MomentsDataFile.hh"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace ZqTool {

namespace {

constexpr const char* shippedMomentsName = "ZqIsotopeMagneticMoments.txt";

fs::path ExecutableDirectory() {
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  // An empty path tells the caller that the executable could not be located.
  return error ? fs::path() : executable.parent_path();
}

}  // namespace

std::string ShippedMomentsDataFile() {
  const fs::path here = ExecutableDirectory();
  const fs::path candidates[] = {
      here / ".." / "share" / "zqpartutils" / shippedMomentsName,
      here / shippedMomentsName,
      fs::path(ZQ_SOURCE_MOMENTS_FILE),
  };
  for (const fs::path& candidate : candidates) {
    std::error_code error;
    // With `here` empty the first two candidates would be relative to the working directory, so
    // none is tested.
    if (!here.empty() && fs::is_regular_file(candidate, error)) return candidate.string();
  }
  // Returned without a check that it exists, so opening it can still fail.
  return ZQ_SOURCE_MOMENTS_FILE;
}

MomentsDataFileChoice MomentsDataFile(const std::optional<std::string>& fromCommandLine) {
  if (fromCommandLine) return {*fromCommandLine, *fromCommandLine, "named by --data"};
  // Set but empty counts as unset, as for most variables that name a file.
  if (const char* fromEnvironment = std::getenv("ZQIONMAGNETICMOMENT");
      fromEnvironment != nullptr && *fromEnvironment != '\0') {
    return {fromEnvironment, std::string(fromEnvironment) + " (named by ZQIONMAGNETICMOMENT)",
            "named by ZQIONMAGNETICMOMENT; --data FILE names another"};
  }
  const std::string shipped = ShippedMomentsDataFile();
  return {shipped, shipped + " (the shipped data file; --data FILE names another)",
          "the shipped data file, since neither --data nor ZQIONMAGNETICMOMENT names one"};
}

}  // namespace ZqTool
