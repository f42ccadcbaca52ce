/*
 * Formats numbers, counts and system reasons as text for the tool's messages, and writes those
 * messages to standard error, where both writers pass the text through Printable first. Nothing is
 * kept between calls.
 */
#include "ToolMessages.hh"

#include <cstdio>
#include <cstring>
#include <iostream>

#include "ZqPrintableText.hh"

namespace ZqTool {

void Error(const std::string& message) {
  std::cerr << "zqpartutils: " << Printable(message) << std::endl;
}

void Note(const std::string& message) { std::cerr << Printable(message) << std::endl; }

std::string Printable(std::string_view text) { return ZqPrintableText::Shown(text); }

std::string SystemReason(int errorNumber) { return std::strerror(errorNumber); }

std::string Counted(std::size_t count, std::string_view singular, std::string_view plural) {
  std::string text = std::to_string(count);
  text += ' ';
  text += count == 1 ? singular : plural;
  return text;
}

std::string Halves(int doubled) {
  // 4 gives "2" and 3 gives "3/2"; a negative odd value leaves remainder -1, so -1 still gives
  // "-1/2".
  if (doubled % 2 == 0) return std::to_string(doubled / 2);
  return std::to_string(doubled) + "/2";
}

std::string FormatReal(double value, const char* format) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace ZqTool
