#ifndef ZQ_PARTICLE_FILES_HH
#define ZQ_PARTICLE_FILES_HH

#include "ZqPartUtilsExport.hh"
#include "ZqString.hh"

// How the file-based reporters and the retriever read their option string and
// name the file of each particle. Shared by every class that forms a file name
// or a link, so that writer, reader and links always agree.
class ZQPARTUTILS_API ZqParticleFiles {
 public:
  // Token `index` (1 for the first) of the option: the index-th maximal run of
  // characters other than blank, tab and newline; empty when there is none.
  static ZqString OptionToken(const ZqString& option, int index);

  // Token 1 of the option, with one "/" appended when it is not empty and
  // does not already end in "/".
  static ZqString BaseDirectory(const ZqString& option);

  // The particle's file name without directory: the name followed by the
  // extension, except that "J/psi" becomes "jpsi" followed by the extension.
  static ZqString FileName(const ZqString& particleName, const ZqString& extension);

  // The base directory followed by FileName().
  static ZqString FilePath(const ZqString& baseDirectory, const ZqString& particleName,
                           const ZqString& extension);

  // False for a particle name whose file would lie outside the base
  // directory: a name with a ".." path segment, a name that begins with "/"
  // while the base directory is empty, and a name holding a NUL byte (which
  // would cut the path short when the file is opened).
  static bool StaysInBaseDirectory(const ZqString& baseDirectory, const ZqString& particleName);
};

#endif
