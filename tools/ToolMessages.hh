#ifndef ZQ_TOOL_MESSAGES_HH
#define ZQ_TOOL_MESSAGES_HH

#include <string>

namespace ZqTool {

enum ExitStatus : int { done = 0, failed = 1, usageError = 2 };

// One line on standard error, prefixed with the program's name.
void Error(const std::string& message);

// A value as printf's FORMAT writes it (the tool's reports quote values
// exactly as "%.17g" or "%.10g" gives them).
std::string FormatReal(double value, const char* format = "%.17g");

}  // namespace ZqTool

#endif
