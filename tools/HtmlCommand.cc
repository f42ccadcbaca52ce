#include <set>
#include <string>

#include "CatalogueSetup.hh"
#include "Commands.hh"
#include "OutputDirectory.hh"
#include "ToolMessages.hh"
#include "WrittenFileAudit.hh"
#include "ZqHtmlPPReporter.hh"
#include "ZqParticleFiles.hh"
#include "ZqParticlePropertyData.hh"

namespace ZqTool {

int HtmlCommand(const ToolArguments& arguments) {
  if (!CheckOptionWord("directory", arguments.directory)) return usageError;
  if (arguments.comment && !CheckOptionWord("comment", *arguments.comment)) return usageError;
  ZqHtmlPPReporter reporter;
  if (!Select(reporter, arguments.selection)) return failed;
  if (!CreateDirectory(arguments.directory)) return failed;
  reporter.Print(arguments.directory + " " + arguments.comment.value_or(""));
  const ZqString base = ZqParticleFiles::BaseDirectory(arguments.directory);
  std::set<std::string> expected{base + "index.html"};
  // Anti-particles, with their negative encodings, have no page of their own.
  for (const ZqParticlePropertyData* record : reporter.GetRecordList()) {
    if (record->GetPDGEncoding() < 0) continue;
    expected.insert(ZqParticleFiles::FilePath(base, record->GetParticleName(), ".html"));
  }
  return ReportWrittenFiles(expected, reporter.GetUnwrittenFiles(), base);
}

}  // namespace ZqTool
