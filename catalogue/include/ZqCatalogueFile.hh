#ifndef ZQ_CATALOGUE_FILE_HH
#define ZQ_CATALOGUE_FILE_HH

#include <cstddef>
#include <iosfwd>

#include "ZqString.hh"
#include "ZqCatalogueExport.hh"

// The plain-text catalogue file: one "particle NAME key=value ..." line per
// particle and one "decay PARENT key=value ..." line per decay channel, in the
// toolkit's units. Write() gives every key of every particle, so that loading
// what it wrote and writing again reproduces the same bytes.
class ZQCATALOGUE_API ZqCatalogueFile {
 public:
  struct LoadResult {
    bool loaded = false;
    // "FILE:LINE: what is wrong", or "FILE: what is wrong" when the file
    // cannot be read at all; empty when loaded.
    ZqString error;
    std::size_t particleCount = 0;
  };

  struct WriteResult {
    bool written = false;
    // Names the particle whose name or words cannot stand in the file; empty
    // when written.
    ZqString error;
  };

  // Adds every particle of the file to the catalogue, with its decay table.
  // All or nothing: on any error the catalogue is left as it was. A particle
  // whose name the catalogue already holds counts as an error.
  static LoadResult Load(const ZqString& path);
  // As Load(path); `sourceName` stands for the file in error messages.
  static LoadResult Load(std::istream& in, const ZqString& sourceName);

  // Writes the whole catalogue in dictionary order. When a particle cannot be
  // written in a form that loads again (a blank in its name, type or a
  // kinematics name, a comma in a daughter name, an empty word), nothing is
  // written and the result names it.
  static WriteResult Write(std::ostream& out);
};

#endif
