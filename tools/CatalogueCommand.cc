/*
 * Implements the command that writes the catalogue to standard output or, with -o, to a file. The
 * descriptor at the end ties the help texts to two functions: AddOptions binds -o to the shared
 * arguments, and Run reads them after parsing, calls the matching ZqCatalogueFile writer and turns
 * its result into an exit status.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "Commands.hh"
#include "ToolMessages.hh"
#include "ZqCatalogueFile.hh"

namespace ZqTool {

namespace {

// Without -o the parser leaves outputPath untouched, and Run takes an empty one to mean standard
// output.
void AddOptions(CLI::App& command, ToolArguments& arguments) {
  command.add_option("-o", arguments.outputPath, "replace FILE whole instead of standard output")
      ->type_name("FILE");
}

int Run(const ToolArguments& arguments) {
  const ZqCatalogueFile::WriteResult result =
      arguments.outputPath ? ZqCatalogueFile::WriteFile(*arguments.outputPath)
                           : ZqCatalogueFile::Write(std::cout);
  if (result.written) return done;
  // Standard output that failed is told, with the system's reason, by the
  // check that follows every command.
  if (!arguments.outputPath && !std::cout) return failed;
  // Reached when writing FILE failed, or when the catalogue could not be written although standard
  // output itself is still good.
  Error("cannot write the catalogue: " + result.error);
  return failed;
}

}  // namespace

// Designated initializers must keep the order in which CommandDescriptor declares its members. The
// library's messages go to standard error because on standard output they would land inside the
// catalogue.
const CommandDescriptor catalogueCommand{
    .name = "catalogue",
    .synopsis = "catalogue [-o FILE]",
    .summary = "write the whole catalogue as a catalogue file, on standard output or to FILE",
    .description =
        "Writes the whole catalogue, after any --retrieve, in the catalogue file format\n"
        "on standard output: a header comment, one 'particle' line per particle in the\n"
        "order in which the particles entered the catalogue, with every key, each\n"
        "followed by its 'decay' lines, and a trailer line; a file that lacks its\n"
        "trailer, as one cut short does, is refused by --catalogue. With -o FILE the\n"
        "catalogue replaces FILE whole: it is written to a new file beside FILE and\n"
        "renamed over it when complete, so FILE is never left half written. Masses and\n"
        "widths are in MeV, lifetimes in ns, charges in units of the positron charge,\n"
        "magnetic moments in MeV per internal unit of magnetic flux density (one tesla\n"
        "is 0.001 of it); reals as %.17g writes them, so the file loads again with\n"
        "--catalogue and gives the same bytes. The library's messages (for example\n"
        "those of a --retrieve) go to standard error instead.\n",
    .exitStatuses =
        "0  the catalogue written\n"
        "1  a particle that cannot stand in the file, or standard output or FILE not\n"
        "   written\n"
        "2  a usage error, or an input that cannot be read\n",
    .example = "zqpartutils --retrieve edits/ catalogue -o mine.cat    keep the edits in a file\n",
    .libraryOutputToStandardError = true,
    .addOptions = AddOptions,
    .run = Run,
};

}  // namespace ZqTool
