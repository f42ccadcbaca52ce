#ifndef ZQ_CATALOGUE_WRITER_HH
#define ZQ_CATALOGUE_WRITER_HH

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ZqString.hh"

class ZqParticleDefinition;

// Writes the whole catalogue as a catalogue file, the particles in the order
// of ZqCatalogueInsertions::Particles(). The text is composed in a piece of bounded size
// that goes to the sink whenever it fills, so that memory does not grow with
// the catalogue. Numbers are written by ZqNumberText, whatever the host's
// locale.
class ZqCatalogueWriter {
 public:
  // Takes the next piece of the file; false when it could not be written.
  using Sink = std::function<bool(std::string_view piece)>;

  explicit ZqCatalogueWriter(Sink sink);

  // Why the catalogue cannot be written in a form that loads again: the
  // first particle, in the order of writing, with a name, type, kinematics or
  // daughter name that the file cannot hold. Nothing when it can be written.
  static std::optional<ZqString> FindUnwritable();

  // The header, every particle with its channels, and the trailer. False as
  // soon as the sink fails.
  bool WriteCatalogue();

 private:
  void AppendParticle(const ZqParticleDefinition& particle);
  bool PassOnWhenFull();

  Sink sink;
  std::string piece;
  std::size_t channelCount = 0;
};

#endif
