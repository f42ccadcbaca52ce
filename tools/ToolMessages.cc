#include "ToolMessages.hh"

#include <cstdio>
#include <cstring>
#include <iostream>

namespace ZqTool {

namespace {

void AppendEscape(std::string& text, unsigned char byte) {
  static constexpr char digits[] = "0123456789abcdef";
  text += "\\x";
  text += digits[byte >> 4];
  text += digits[byte & 0xf];
}

}  // namespace

void Error(const std::string& message) {
  std::cerr << "zqpartutils: " << Printable(message) << std::endl;
}

void Note(const std::string& message) { std::cerr << Printable(message) << std::endl; }

std::string Printable(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (byte < 0x20 || byte == 0x7f) {
      AppendEscape(shown, byte);
    } else if (byte == 0xc2 && next >= 0x80 && next <= 0x9f) {
      // U+0080 to U+009F: terminals take some of them as control sequences.
      AppendEscape(shown, byte);
      AppendEscape(shown, next);
      ++i;
    } else {
      shown += text[i];
    }
  }
  return shown;
}

std::string SystemReason(int errorNumber) { return std::strerror(errorNumber); }

std::string FormatReal(double value, const char* format) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace ZqTool
