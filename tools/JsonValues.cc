/*
 * Turns text and doubles into values that a JSON dump can hold, with a trial dump, its result
 * thrown away, as the UTF-8 test.
 */
#include "JsonValues.hh"

#include <cmath>

#include "ToolMessages.hh"

namespace ZqTool {

std::string Utf8(const std::string& text) {
  try {
    (void)nlohmann::ordered_json(text).dump();
    return text;
  } catch (const nlohmann::ordered_json::type_error&) {
    return Printable(text);
  }
}

nlohmann::ordered_json JsonReal(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  return value;
}

}  // namespace ZqTool
