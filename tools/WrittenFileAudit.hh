#ifndef ZQ_TOOL_WRITTEN_FILE_AUDIT_HH
#define ZQ_TOOL_WRITTEN_FILE_AUDIT_HH

#include <set>
#include <string>
#include <vector>

#include "ZqString.hh"

namespace ZqTool {

// Checks that every file a reporter should have written is there, names each
// one that is not, and says how many files it wrote to the base directory;
// the exit status.
int ReportWrittenFiles(const std::set<std::string>& expected,
                       const std::vector<ZqString>& reportedUnwritten,
                       const std::string& baseDirectory);

}  // namespace ZqTool

#endif
