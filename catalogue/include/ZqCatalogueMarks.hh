#ifndef ZQ_CATALOGUE_MARKS_HH
#define ZQ_CATALOGUE_MARKS_HH

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string_view>

#include "ZqCatalogueExport.hh"
#include "ZqString.hh"

class ZqParticleDefinition;

/// What the data behind the catalogue says beyond the toolkit's properties:
/// the toolkit holds a number for every value, 0 where none is known, and a
/// decay table is just its channels. The catalogue file says which values its
/// source does not give and which decay tables list only some modes; these
/// marks keep that, per particle name, beside the toolkit, so that the tool
/// can show "unknown" while the library and the files it writes still see 0.
///
/// ZqCatalogueFile::Load() sets the marks of every particle it adds (and
/// clears those of a particle that its file marks with nothing), and so does
/// ZqStandardParticleSet::Insert(), which loads the built-in file;
/// ZqCatalogueFile::Write() writes them. Whoever changes a value or a decay
/// table of the catalogue says so here (SetUnknown(), SetPartial()).
class ZQCATALOGUE_API ZqCatalogueMarks {
 public:
  /// The values that a source may leave out, as bits of Marks::unknown.
  enum Value : unsigned { mass = 1u, width = 2u, lifetime = 4u };

  /// The upper and lower error of a mass or a width, both non-negative, in
  /// MeV.
  struct Errors {
    double upper = 0.0;
    double lower = 0.0;
    bool operator==(const Errors&) const = default;
  };

  /// One particle's marks; a default one says nothing.
  struct Marks {
    /// The decay table lists only some of the particle's decay modes.
    bool partialDecays = false;
    /// Values that the source does not give: bits of Value.
    unsigned unknown = 0;
    /// The errors of the mass and the width, where the source gives them.
    std::optional<Errors> massError, widthError;

    bool IsEmpty() const { return !partialDecays && unknown == 0 && !massError && !widthError; }
  };

  /// The marks of the toolkit's one catalogue.
  static ZqCatalogueMarks& GetMarks();

  /// The marks of the particle of that name; empty for one without.
  Marks Of(std::string_view name) const;
  /// Replaces the marks of the particle of that name; empty marks remove it.
  void Set(std::string_view name, const Marks& marks);

  bool IsPartial(std::string_view name) const { return Of(name).partialDecays; }
  void SetPartial(std::string_view name, bool partial);
  /// Marks the value unknown, or known once it has been given.
  void SetUnknown(std::string_view name, Value value, bool unknown);
  /// Gives the errors of the particle's mass or width (`value` is mass or
  /// width), or takes them away.
  void SetErrors(std::string_view name, Value value, const std::optional<Errors>& errors);

  /// The particle's values that are unknown: marked so and still 0 in the
  /// catalogue. A value that was given since it was marked is known, so
  /// whatever changed it, what is shown and written stays true.
  unsigned UnknownValues(const ZqParticleDefinition& particle) const;
  bool IsUnknown(const ZqParticleDefinition& particle, Value value) const {
    return (UnknownValues(particle) & value) != 0;
  }

  /// How many particles have marks.
  std::size_t Size() const { return byName.size(); }
  /// Forgets every mark, as a host does when it empties its catalogue.
  void Clear() { byName.clear(); }

 private:
  ZqCatalogueMarks() = default;

  std::map<ZqString, Marks, std::less<>> byName;
};

#endif
