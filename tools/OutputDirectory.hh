#ifndef ZQ_TOOL_OUTPUT_DIRECTORY_HH
#define ZQ_TOOL_OUTPUT_DIRECTORY_HH

#include <string>

namespace ZqTool {

// The library takes a directory and a comment as one blank-separated option
// string: a word that its token rule would split or drop is refused here.
bool CheckOptionWord(const std::string& what, const std::string& word);

// An option word naming a directory that exists; errors name it after
// `namedBy`, the option or command that gave it ("--retrieve edits/: ...").
bool CheckExistingDirectory(const std::string& directory, const std::string& namedBy);

// Creates the directory with its parents when it is not there.
bool CreateDirectory(const std::string& directory);

}  // namespace ZqTool

#endif
