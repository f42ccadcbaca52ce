#ifndef ZQ_TOOL_WRITTEN_FILE_AUDIT_HH
#define ZQ_TOOL_WRITTEN_FILE_AUDIT_HH

#include <string>
#include <vector>

#include "ParticleFilePlan.hh"
#include "ZqParticleFiles.hh"

namespace ZqTool {

// Names every collision of the plan, one line each; true when there was
// any, in which case nothing may be written.
bool ReportCollisions(const ParticleFilePlan& plan);

// After a file reporter wrote what the plan foresaw: names the selected
// particles that got no file and why, then the files that should exist and
// were not written, grouped by the reason the reporter gave, each group on
// one line with its count and its first few paths (every path at verbose
// level 2), and says how many files it wrote to the base directory; the
// exit status.
int ReportWrittenFiles(const ParticleFilePlan& plan,
                       const std::vector<ZqParticleFiles::UnwrittenFile>& unwritten,
                       const std::string& baseDirectory, int verbose);

// "a, b, c and 4 more (...)": the first few names, or all of them.
std::string NameList(const std::vector<std::string>& names, bool all);

}  // namespace ZqTool

#endif
