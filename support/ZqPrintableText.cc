/*
 * Copies a text so that control characters and malformed UTF-8 show as escapes. A text of
 * printable ASCII alone is copied whole. Otherwise the copy is built from left to right, and the
 * sequence check decides how many bytes stay together. The shortening form cuts before it escapes,
 * so its limit counts bytes of the input, not of the result.
 */
#include "ZqPrintableText.hh"

#include <algorithm>

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence that starts at text[at]; 0 when
// the bytes there form none (overlong forms and surrogates included).
std::size_t SequenceLength(std::string_view text, std::size_t at) {
  // Past the end this gives 0, which is no continuation byte, so a sequence cut off by the end of
  // the text is rejected below.
  const auto byte = [&](std::size_t i) {
    return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0;
  };
  const unsigned char lead = byte(0);
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  std::size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // Only the second byte's range depends on the lead: after ED it ends at 9F, because ED A0 80
    // would be the surrogate U+D800.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!IsContinuation(byte(i))) return 0;
  }
  return length;
}

bool NeedsEscaping(unsigned char c) { return c < 0x20 || c >= 0x7F; }

void AppendEscaped(std::string& out, unsigned char c) {
  constexpr char digits[] = "0123456789abcdef";
  out += "\\x";
  out += digits[c >> 4];
  out += digits[c & 0x0F];
}

}  // namespace

std::string ZqPrintableText::Shown(std::string_view text) {
  // Ordinary names are plain ASCII and come back unchanged at no cost.
  if (std::none_of(text.begin(), text.end(),
                   [](char c) { return NeedsEscaping(static_cast<unsigned char>(c)); })) {
    return std::string(text);
  }
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const auto c = static_cast<unsigned char>(text[at]);
    if (c < 0x80) {
      if (NeedsEscaping(c)) {
        AppendEscaped(out, c);
      } else {
        out += static_cast<char>(c);
      }
      ++at;
      continue;
    }
    const std::size_t length = SequenceLength(text, at);
    // U+0080 to U+009F, the C1 controls, are C2 80 to C2 9F in UTF-8.
    const bool c1Control =
        length == 2 && c == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0;
    if (length == 0 || c1Control) {
      // A malformed sequence gives up one byte only, so a good character right after it survives:
      // E2 41 becomes \xe2 followed by A.
      const std::size_t escaped = length == 0 ? 1 : length;
      for (std::size_t i = 0; i < escaped; ++i) {
        AppendEscaped(out, static_cast<unsigned char>(text[at + i]));
      }
      at += escaped;
      continue;
    }
    out.append(text.substr(at, length));
    at += length;
  }
  return out;
}

std::string ZqPrintableText::Shown(std::string_view text, std::size_t longest) {
  if (text.size() <= longest) return Shown(text);
  // text[end] is the first byte left out, so a continuation byte there means the cut would split a
  // character: 61 C3 A9 cut at 2 steps back to 1.
  std::size_t end = longest;
  while (end > 0 && IsContinuation(static_cast<unsigned char>(text[end]))) --end;
  return Shown(text.substr(0, end)) + "...";
}

std::string ZqPrintableText::Quoted(std::string_view text) {
  return '\'' + Shown(text) + '\'';
}

std::string ZqPrintableText::Quoted(std::string_view text, std::size_t longest) {
  return '\'' + Shown(text, longest) + '\'';
}
