#ifndef ZQ_TOOL_JSON_VALUES_HH
#define ZQ_TOOL_JSON_VALUES_HH

#include <nlohmann/json.hpp>
#include <string>

namespace ZqTool {

// Text as JSON can hold it: UTF-8 as it is, anything else with the escapes
// that the tool's messages use, so that two names that differ stay apart.
std::string Utf8(const std::string& text);

// JSON has no NaN or infinity; they are kept as the strings that name them,
// "nan", "inf" and "-inf".
nlohmann::ordered_json JsonReal(double value);

}  // namespace ZqTool

#endif
