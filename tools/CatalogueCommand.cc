#include <iostream>

#include "Commands.hh"
#include "ToolMessages.hh"
#include "ZqCatalogueFile.hh"

namespace ZqTool {

namespace {

int Run(const ToolArguments&) {
  const ZqCatalogueFile::WriteResult result = ZqCatalogueFile::Write(std::cout);
  if (result.written) return done;
  Error("cannot write the catalogue: " + result.error);
  return failed;
}

}  // namespace

const CommandDescriptor catalogueCommand{
    .name = "catalogue",
    .synopsis = "catalogue",
    .summary = "write the whole catalogue as a catalogue file on standard output",
    .description =
        "Writes the whole catalogue, after any --retrieve, in the catalogue file format\n"
        "on standard output: a header comment, one 'particle' line per particle with\n"
        "every key, each followed by its 'decay' lines, and a trailer line. Masses and\n"
        "widths are in MeV, lifetimes in ns, charges in units of the positron charge,\n"
        "magnetic moments in MeV per internal unit of magnetic flux density (one tesla\n"
        "is 0.001 of it); reals as %.17g writes them, so the file loads again with\n"
        "--catalogue and gives the same bytes. The library's messages (for example\n"
        "those of a --retrieve) go to standard error instead.\n",
    .exitStatuses =
        "0  the catalogue written\n"
        "1  a particle that cannot stand in the file, or standard output not written\n"
        "2  a usage error, or an input that cannot be read\n",
    .example = "zqpartutils --retrieve edits/ catalogue > mine.cat    keep the edits in a file\n",
    .libraryOutputToStandardError = true,
    .run = Run,
};

}  // namespace ZqTool
