#ifndef ZQ_TOOL_MOMENTS_DATA_FILE_HH
#define ZQ_TOOL_MOMENTS_DATA_FILE_HH

#include <optional>
#include <string>

namespace ZqTool {

// The magnetic moment data file to read, and where its name came from.
struct MomentsDataFileChoice {
  std::string path;
  // How messages name the file: the path, followed by where it came from
  // unless the command line named it.
  std::string description;
  // Why this file: "named by --data", for instance.
  std::string reason;
};

// The file named on the command line, else by ZQIONMAGNETICMOMENT (set and
// not empty), else the file that the project ships.
MomentsDataFileChoice MomentsDataFile(const std::optional<std::string>& fromCommandLine);

// The shipped data file: installed beside the tool's bin/ folder, or copied
// next to the tool in the build tree, or in the source tree it was built from.
std::string ShippedMomentsDataFile();

}  // namespace ZqTool

#endif
