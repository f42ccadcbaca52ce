#ifndef ZQ_TOOL_MESSAGES_HH
#define ZQ_TOOL_MESSAGES_HH

#include <cstddef>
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

// The text as ZqPrintableText shows it: control bytes and bytes outside
// well-formed UTF-8 as "\xHH", all else unchanged.
std::string Printable(std::string_view text);

// The system's reason for an error number, as strerror words it.
std::string SystemReason(int errorNumber);

// "1 value" or "2 values": the count with the word that agrees with it.
std::string Counted(std::size_t count, std::string_view singular, std::string_view plural);

// A doubled quantum number (2J, 2I) as the number it doubles: "1", "3/2".
std::string Halves(int doubled);

// A value as printf's FORMAT writes it (the tool's reports quote values
// exactly as "%.17g" or "%.10g" gives them).
std::string FormatReal(double value, const char* format = "%.17g");

}  // namespace ZqTool

#endif
