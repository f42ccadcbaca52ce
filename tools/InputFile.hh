#ifndef ZQ_TOOL_INPUT_FILE_HH
#define ZQ_TOOL_INPUT_FILE_HH

#include <optional>
#include <string>

namespace ZqTool {

// Why the file cannot serve as an input that the library reads whole (a
// catalogue file, a magnetic moment data file), in words that follow its
// name: "cannot be opened: <the system's reason>", "is a directory" or "is
// not a regular file ...". Nothing when it can. The file is opened without
// waiting and not read, so a pipe without a writer or an endless device is
// refused at once instead of blocking or filling memory.
std::optional<std::string> InputFileProblem(const std::string& path);

}  // namespace ZqTool

#endif
