#ifndef ZQ_PRINTABLE_TEXT_HH
#define ZQ_PRINTABLE_TEXT_HH

#include <cstddef>
#include <string>
#include <string_view>

/// Text taken from a file or a caller, made safe to show in a message on a
/// terminal. Particle names, paths and words of bad input may hold any byte;
/// a message must not carry one that the terminal would act on.
class ZqPrintableText {
 public:
  /// The text with every control character (C0, DEL and the C1 range) and
  /// every byte outside well-formed UTF-8 written as `\xNN`; everything else,
  /// UTF-8 letters included, byte for byte as it is.
  static std::string Shown(std::string_view text);

  /// As Shown(text), cut at a character boundary after at most `longest`
  /// bytes of the text and then ending in "...", for words of bad input that
  /// may be of any length.
  static std::string Shown(std::string_view text, std::size_t longest);

  /// Shown(text), or Shown(text, longest), between single quotes, as a
  /// message quotes a word it names.
  static std::string Quoted(std::string_view text);
  static std::string Quoted(std::string_view text, std::size_t longest);
};

#endif
