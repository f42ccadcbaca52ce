/*
 * Builds the paths of particle files from an option string and a particle name. The option's first
 * word becomes the directory, and J/psi is written as jpsi, since its slash would read as a
 * directory separator. The path check looks at the text alone.
 */
#include "ZqParticleFiles.hh"

#include <string_view>

namespace {

constexpr std::string_view delimiters = " \t\n";

}  // namespace

// Words count from 1: in "out dir" with index 2, the first pass ends at 3 and the second returns
// "dir". An index below 1 or past the last word gives an empty string.
ZqString ZqParticleFiles::OptionToken(const ZqString& option, int index) {
  std::string::size_type end = 0;
  for (int token = 1;; ++token) {
    const auto begin = option.find_first_not_of(delimiters, end);
    if (begin == std::string::npos) return {};
    end = option.find_first_of(delimiters, begin);
    if (token == index) return option.substr(begin, end == std::string::npos ? end : end - begin);
    if (end == std::string::npos || token >= index) return {};
  }
}

ZqString ZqParticleFiles::BaseDirectory(const ZqString& option) {
  ZqString directory = OptionToken(option, 1);
  // An empty directory stays empty, since a slash alone would mean the root.
  if (!directory.empty() && directory.back() != '/') directory += '/';
  return directory;
}

ZqString ZqParticleFiles::FileName(const ZqString& particleName, const ZqString& extension) {
  ZqString name;
  AppendFileName(name, particleName, extension);
  return name;
}

void ZqParticleFiles::AppendFileName(ZqString& out, const ZqString& particleName,
                                     std::string_view extension) {
  out.append(particleName == "J/psi" ? std::string_view("jpsi") : std::string_view(particleName))
      .append(extension);
}

ZqString ZqParticleFiles::FilePath(const ZqString& baseDirectory, const ZqString& particleName,
                                   const ZqString& extension) {
  return baseDirectory + FileName(particleName, extension);
}

bool ZqParticleFiles::StaysInBaseDirectory(const ZqString& baseDirectory,
                                           const ZqString& particleName) {
  if (particleName == "J/psi") return true;
  // System calls end a path at the first NUL, which would cut off the extension.
  if (particleName.find('\0') != std::string::npos) return false;
  // Without a base directory in front, a leading slash makes the path absolute.
  if (baseDirectory.empty() && !particleName.empty() && particleName.front() == '/') return false;
  std::string_view rest = particleName;
  while (true) {
    const auto slash = rest.find('/');
    // Whole components are compared: "a/../b" is refused, "a..b" passes.
    if (rest.substr(0, slash) == "..") return false;
    if (slash == std::string_view::npos) return true;
    rest.remove_prefix(slash + 1);
  }
}
