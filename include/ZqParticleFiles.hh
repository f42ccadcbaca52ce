#ifndef ZQ_PARTICLE_FILES_HH
#define ZQ_PARTICLE_FILES_HH

#include <string_view>

#include "ZqPartUtilsExport.hh"
#include "ZqString.hh"

/// How the file-based reporters and the retriever read their option string and
/// name the file of each particle. Shared by every class that forms a file name
/// or a link, so that writer, reader and links always agree.
class ZQPARTUTILS_API ZqParticleFiles {
 public:
  /// A file that a reporter should have written but could not, and why: the
  /// system's error text (such as "Permission denied" or "No space left on
  /// device"), "not a regular file" for a directory, pipe or device at the
  /// file's place, "outside the base directory" for a name that leads out of
  /// it (a ".." segment, a leading "/" with no base directory, a directory
  /// link that points elsewhere), or "unsafe name" for a name that no file
  /// can bear (one holding a NUL byte).
  struct UnwrittenFile {
    ZqString path;
    ZqString reason;
    bool operator==(const UnwrittenFile&) const = default;
  };

  /// Token `index` (1 for the first) of the option: the index-th maximal run of
  /// characters other than blank, tab and newline; empty when there is none.
  static ZqString OptionToken(const ZqString& option, int index);

  /// Token 1 of the option, with one "/" appended when it is not empty and
  /// does not already end in "/".
  static ZqString BaseDirectory(const ZqString& option);

  /// The particle's file name without directory: the name followed by the
  /// extension, except that "J/psi" becomes "jpsi" followed by the extension.
  static ZqString FileName(const ZqString& particleName, const ZqString& extension);
  /// FileName() appended to `out`, for a caller that keeps one buffer for
  /// the names of many files.
  static void AppendFileName(ZqString& out, const ZqString& particleName,
                             std::string_view extension);

  /// The base directory followed by FileName().
  static ZqString FilePath(const ZqString& baseDirectory, const ZqString& particleName,
                           const ZqString& extension);

  /// False for a particle name whose file would lie outside the base
  /// directory: a name with a ".." path segment, a name that begins with "/"
  /// while the base directory is empty, and a name holding a NUL byte (which
  /// would cut the path short when the file is opened).
  static bool StaysInBaseDirectory(const ZqString& baseDirectory, const ZqString& particleName);
};

#endif
