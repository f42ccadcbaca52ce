#ifndef ZQ_TOOL_MOMENTS_DATA_FILE_HH
#define ZQ_TOOL_MOMENTS_DATA_FILE_HH

#include <optional>
#include <string>

namespace ZqTool {

// The magnetic moment data file to read: the one named on the command line,
// else by ZQIONMAGNETICMOMENT, else the file that the project ships.
std::string MomentsDataFile(const std::optional<std::string>& fromCommandLine);

// The shipped data file: installed beside the tool's bin/ folder, or copied
// next to the tool in the build tree, or in the source tree it was built from.
std::string ShippedMomentsDataFile();

}  // namespace ZqTool

#endif
