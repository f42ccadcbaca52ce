#ifndef ZQ_TOOL_MESSAGES_HH
#define ZQ_TOOL_MESSAGES_HH

#include <string>
#include <string_view>

namespace ZqTool {

enum ExitStatus : int { done = 0, failed = 1, usageError = 2 };

// One line on standard error, prefixed with the program's name. Control
// bytes in the message are shown escaped, so that a name or an argument that
// holds them cannot drive the terminal.
void Error(const std::string& message);

// One line on standard error without the prefix: the tool's summaries and
// hints, escaped as Error escapes.
void Note(const std::string& message);

// The text with every control byte (below 0x20, 0x7f, and the C1 controls
// as UTF-8 writes them) replaced by its "\xHH" escape; all else unchanged.
std::string Printable(std::string_view text);

// The system's reason for an error number, as strerror words it.
std::string SystemReason(int errorNumber);

// A value as printf's FORMAT writes it (the tool's reports quote values
// exactly as "%.17g" or "%.10g" gives them).
std::string FormatReal(double value, const char* format = "%.17g");

}  // namespace ZqTool

#endif
