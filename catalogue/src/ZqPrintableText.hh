#ifndef ZQ_PRINTABLE_TEXT_HH
#define ZQ_PRINTABLE_TEXT_HH

#include <cstddef>
#include <string_view>

#include "ZqString.hh"

// Text taken from a file or from a caller, made safe to show in a message on
// a terminal: control characters (C0, DEL and the C1 range) and bytes that
// are not part of well-formed UTF-8 are written as \xNN; everything else,
// UTF-8 letters included, stays as it is. A text longer than `longest`
// bytes is cut at a character boundary and ends in "...".
ZqString ZqPrintableText(std::string_view text, std::size_t longest = 80);

#endif
