// zqpartutils: publishes, inspects and adjusts particle properties from the
// command line. Everything written about particles is written by the library;
// the tool adds argument handling, clear errors and summaries. Each command
// lives in a file of its own with its help page; this file only parses,
// dispatches and checks that standard output was written.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <new>
#include <optional>
#include <string>

#include "CatalogueSetup.hh"
#include "Commands.hh"
#include "LibraryOutputRedirect.hh"
#include "StandardOutputCheck.hh"
#include "ToolArguments.hh"
#include "ToolMessages.hh"

namespace {

// What main does; anything that escapes it is told by main.
int RunCommandLine(int argc, char** argv, ZqTool::CheckedStandardOutput& standardOutput) {
  using namespace ZqTool;
  const ParsedCommandLine parsed = ParseCommandLine(argc, argv);
  if (!parsed.arguments) return standardOutput.Finish(parsed.exitStatus);
  const ToolArguments& arguments = *parsed.arguments;
  const CommandDescriptor& command = *FindCommand(arguments.command);

  int status = done;
  {
    std::optional<LibraryOutputToStandardError> libraryOutputToStandardError;
    if (command.libraryOutputToStandardError) libraryOutputToStandardError.emplace();
    // After a retrieval that failed the command still runs on what could be
    // applied; the run then ends with the worse of the two statuses.
    if (!command.fillsItsOwnCatalogue) status = PrepareCatalogue(arguments);
    if (status != usageError) status = std::max(status, command.run(arguments));
  }
  return standardOutput.Finish(status);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace ZqTool;
  CheckedStandardOutput standardOutput;
  int exitStatus = usageError;
  bool escaped = true;
  // Whatever a command could not handle ends the run with a message and
  // status 2, never with an abort: running out of memory above all.
  try {
    exitStatus = RunCommandLine(argc, argv, standardOutput);
    escaped = false;
  } catch (const std::bad_alloc&) {
    Error("out of memory");
  } catch (const std::exception& exception) {
    Error(std::string("unexpected failure: ") + exception.what());
  } catch (...) {
    Error("unexpected failure");
  }
  if (escaped) {
    try {
      standardOutput.Finish(usageError);
    } catch (...) {
    }
  }
  // Everything is written and checked; what is left is the catalogue, which
  // the end of the process frees at once rather than particle by particle.
  std::cerr.flush();
  std::fflush(nullptr);
  std::_Exit(exitStatus);
}
