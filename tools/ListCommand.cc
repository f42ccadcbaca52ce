#include "CatalogueSetup.hh"
#include "Commands.hh"
#include "ToolMessages.hh"
#include "ZqSimplePPReporter.hh"

namespace ZqTool {

int ListCommand(const ToolArguments& arguments) {
  ZqSimplePPReporter reporter;
  if (!Select(reporter, arguments.selection)) return failed;
  reporter.Print("");
  return done;
}

}  // namespace ZqTool
