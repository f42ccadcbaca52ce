#ifndef ZQ_MESSAGE_TEXT_HH
#define ZQ_MESSAGE_TEXT_HH

#include <string_view>

#include "ZqString.hh"

// Particle names and paths come from files and callers and may hold any
// byte. A message on a terminal must not carry a control byte that the
// terminal would act on, so such bytes are shown as \xNN.
class ZqMessageText {
 public:
  // The text with every control character (C0, DEL and the C1 range) and
  // every byte outside well-formed UTF-8 written as \xNN; all else, UTF-8
  // letters included, byte for byte as it is.
  static ZqString Shown(std::string_view text);
};

#endif
