#include <iostream>

#include "Commands.hh"
#include "ToolMessages.hh"
#include "ZqCatalogueFile.hh"

namespace ZqTool {

int CatalogueCommand(const ToolArguments&) {
  const ZqCatalogueFile::WriteResult result = ZqCatalogueFile::Write(std::cout);
  if (result.written) return done;
  Error("cannot write the catalogue: " + result.error);
  return failed;
}

}  // namespace ZqTool
