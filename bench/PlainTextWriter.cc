// The plain program that the tool's end-to-end run is compared with: it does
// what any program that publishes these text files has to do at least, and
// nothing more. It reads the catalogue file and splits it into tokens (the
// least a loader does), takes the bytes of every file from a pack written
// beforehand, and writes each file as the library does: into a new file
// beside it, one write() per line, renamed over the target.
//
// Usage: zq_bench_plain_text CATALOGUE PACK DIR
// The pack holds, for every file, its name, a line feed, its size in decimal,
// a line feed and its bytes.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "PlainFiles.hh"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s CATALOGUE PACK DIR\n", argv[0]);
    return 2;
  }
  std::string buffer;
  if (zqbench::ReadTokens(argv[1], buffer) == 0) return 1;
  std::vector<zqbench::FileImage> files;
  if (!zqbench::ReadPack(argv[2], files)) return 1;
  zqbench::WritePlainFiles(argv[3], files, zqbench::Writes::kPerLine,
                           zqbench::Placement::kReplaceWhole);
  return 0;
}
