#ifndef ZQ_CATALOGUE_FILE_HH
#define ZQ_CATALOGUE_FILE_HH

#include <cstddef>
#include <iosfwd>
#include <vector>

#include "ZqCatalogueExport.hh"
#include "ZqString.hh"

class ZqParticleDefinition;

/// The plain-text catalogue file: one "particle NAME key=value ..." line per
/// particle and one "decay PARENT key=value ..." line per decay channel, in the
/// toolkit's units (MeV, ns, positron charge). Write() gives every key of every
/// particle, so that loading what it wrote and writing again reproduces the
/// same bytes.
///
/// Numbers are read and written the same way whatever the host's locale. A
/// leading UTF-8 byte-order mark and a carriage return before each line feed
/// are accepted; any other control character but the tab is an error. No line
/// is kept beyond 64 KiB, so no input can exhaust memory. None of these calls
/// throws: every failure, running out of memory included, is reported in the
/// result.
class ZQCATALOGUE_API ZqCatalogueFile {
 public:
  /// What Load() did.
  struct LoadResult {
    bool loaded = false;
    /// "FILE:LINE: what is wrong", or "FILE: what is wrong" when the file
    /// cannot be read at all or was cut short; empty when loaded. Control
    /// characters of the file or its name are shown escaped (`\x1b`).
    ZqString error;
    /// How many particles were added; 0 unless loaded.
    std::size_t particleCount = 0;
  };

  /// What Write() or WriteFile() did.
  struct WriteResult {
    bool written = false;
    /// Names the particle whose name or words cannot stand in the file, or
    /// gives the file and the system's reason ("FILE: No space left on
    /// device"); empty when written.
    ZqString error;
  };

  /// Adds every particle of the file to the catalogue, in the order of their
  /// lines, each with its decay table; FindParticle(int) then gives the first
  /// of the file's particles that share an encoding. All or nothing: on any
  /// error the catalogue is left as it was. A particle whose name the
  /// catalogue already holds counts as an error. A file whose first line says
  /// that it was written by Write() must end with Write()'s trailer line and
  /// hold what it counts; else it is refused as cut short. So is an empty
  /// file. Only a regular file is read; nothing is opened in a way that can
  /// block.
  static LoadResult Load(const ZqString& path);
  /// As Load(path); `sourceName` stands for the file in error messages.
  static LoadResult Load(std::istream& in, const ZqString& sourceName);

  /// Writes the whole catalogue: a header line saying that zqpartutils wrote
  /// it, the particles that Load() and ZqStandardParticleSet::Insert() added
  /// in the order in which they added them, then any particle that the host
  /// inserted itself, in the catalogue's name order, each followed by its
  /// decay lines, and the trailer "# end: N particles, M
  /// channels". The text goes to the stream as it is composed, in pieces of
  /// bounded size. When a particle cannot be written in a form that loads
  /// again (a blank or a control character in its name, type or a kinematics
  /// name, a comma in a daughter name, an empty word), nothing is written and
  /// the result names it. When the stream fails part-way, what it received
  /// lacks the trailer, so a later Load refuses it.
  static WriteResult Write(std::ostream& out);

  /// Every particle of the catalogue, once each, in the order in which
  /// Write() gives them. Walks the catalogue's shared walk.
  static std::vector<const ZqParticleDefinition*> Particles();

  /// As Write(out), into the file at `path`, which is replaced whole or not
  /// at all: the catalogue goes to a new temporary file in the same
  /// directory, which is renamed over `path` once complete and removed on any
  /// failure, leaving a file that was at `path` as it was. A link at `path`
  /// is replaced, not followed; a file that is replaced keeps its
  /// permissions.
  static WriteResult WriteFile(const ZqString& path);
};

#endif
