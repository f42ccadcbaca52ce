#ifndef ZQ_TOOL_SHOWN_TEXT_HH
#define ZQ_TOOL_SHOWN_TEXT_HH

#include <string>
#include <string_view>

namespace ZqTool {

// Text from a file or a catalogue as a message may show it: control bytes
// and the backslash escaped ("\x1b", "\\"), so that nothing a file holds can
// drive the terminal; every other byte unchanged.
std::string Shown(std::string_view text);

}  // namespace ZqTool

#endif
