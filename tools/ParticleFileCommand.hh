#ifndef ZQ_TOOL_PARTICLE_FILE_COMMAND_HH
#define ZQ_TOOL_PARTICLE_FILE_COMMAND_HH

#include <string>

#include "CatalogueSetup.hh"
#include "OutputDirectory.hh"
#include "ParticleFilePlan.hh"
#include "ToolArguments.hh"
#include "ToolMessages.hh"
#include "WrittenFileAudit.hh"
#include "ZqParticleFiles.hh"

namespace ZqTool {

// What the commands that write a file per particle do once their option
// words are checked: select the particles, plan their files and write none
// when two of them would coincide, create the directory, print with
// `option` and report what was written; the exit status.
template <typename FileReporter>
int WriteParticleFiles(FileReporter& reporter, ParticleFilePlan::Reporter kind,
                       const ToolArguments& arguments, const std::string& option) {
  if (!Select(reporter, arguments.selection)) return failed;
  const ZqString base = ZqParticleFiles::BaseDirectory(arguments.directory);
  const ParticleFilePlan plan(kind, reporter.GetRecordList(), base);
  if (ReportCollisions(plan)) return failed;
  if (!CreateDirectory(arguments.directory)) return failed;
  reporter.Print(option);
  return ReportWrittenFiles(plan, reporter.GetUnwrittenFileReasons(), base, arguments.verbose);
}

}  // namespace ZqTool

#endif
