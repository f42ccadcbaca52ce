#ifndef ZQ_TOOL_COMMANDS_HH
#define ZQ_TOOL_COMMANDS_HH

#include "ToolArguments.hh"

// One function per command of the tool, each in a file of its own. Each runs
// on the catalogue that PrepareCatalogue filled and returns the exit status.
namespace ZqTool {

int ListCommand(const ToolArguments& arguments);
int TextCommand(const ToolArguments& arguments);
int HtmlCommand(const ToolArguments& arguments);
int RetrieveCommand(const ToolArguments& arguments);
int CatalogueCommand(const ToolArguments& arguments);
int IsotopeCommand(const ToolArguments& arguments);

}  // namespace ZqTool

#endif
