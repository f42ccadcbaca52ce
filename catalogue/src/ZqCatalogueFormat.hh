#ifndef ZQ_CATALOGUE_FORMAT_HH
#define ZQ_CATALOGUE_FORMAT_HH

#include <array>
#include <cstddef>
#include <string_view>

#include "ZqCatalogueMarks.hh"

// What the catalogue file's reader and writer must agree on beyond the
// key=value words: how a file says that the tool wrote it, and the trailer by
// which a complete one is told from one that was cut short.
namespace ZqCatalogueFormat {

// The first line of every file that Write gives begins so; the rest of that
// line is the particle count.
inline constexpr std::string_view writtenByTheTool =
    "# Zelqar particle catalogue, written by zqpartutils";

// The last line of such a file: "# end: N particles, M channels".
inline constexpr std::string_view trailerStart = "# end: ";
inline constexpr std::string_view trailerParticles = " particles, ";
inline constexpr std::string_view trailerChannels = " channels";

// The longest line the reader keeps, line feed not counted. A longer line is
// an error; what lies beyond this is read and dropped, so that no input can
// make the reader hold more than this of any line.
inline constexpr std::size_t maximumLineLength = 65536;

// The words of a particle line's `unknown=`, in the order that Write gives
// them.
struct UnknownWord {
  ZqCatalogueMarks::Value value;
  std::string_view word;
};
inline constexpr std::array<UnknownWord, 3> unknownWords = {
    {{ZqCatalogueMarks::mass, "mass"},
     {ZqCatalogueMarks::width, "width"},
     {ZqCatalogueMarks::lifetime, "lifetime"}}};

inline constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

}  // namespace ZqCatalogueFormat

#endif
