#include <set>
#include <string>

#include "CatalogueSetup.hh"
#include "Commands.hh"
#include "OutputDirectory.hh"
#include "ToolMessages.hh"
#include "WrittenFileAudit.hh"
#include "ZqParticleFiles.hh"
#include "ZqParticlePropertyData.hh"
#include "ZqTextPPReporter.hh"

namespace ZqTool {

int TextCommand(const ToolArguments& arguments) {
  if (!CheckOptionWord("directory", arguments.directory)) return usageError;
  ZqTextPPReporter reporter;
  if (!Select(reporter, arguments.selection)) return failed;
  if (!CreateDirectory(arguments.directory)) return failed;
  reporter.Print(arguments.directory);
  const ZqString base = ZqParticleFiles::BaseDirectory(arguments.directory);
  std::set<std::string> expected;
  for (const ZqParticlePropertyData* record : reporter.GetRecordList()) {
    expected.insert(ZqParticleFiles::FilePath(base, record->GetParticleName(), ".txt"));
  }
  return ReportWrittenFiles(expected, reporter.GetUnwrittenFiles(), base);
}

}  // namespace ZqTool
