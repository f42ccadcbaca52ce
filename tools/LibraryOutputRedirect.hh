#ifndef ZQ_TOOL_LIBRARY_OUTPUT_REDIRECT_HH
#define ZQ_TOOL_LIBRARY_OUTPUT_REDIRECT_HH

#include <iostream>

#include "Zqcout.hh"

namespace ZqTool {

// Sends the library's console output to standard error for as long as it
// lives, so that standard output carries nothing but a catalogue file.
class LibraryOutputToStandardError {
 public:
  LibraryOutputToStandardError() : previous(Zqcout.rdbuf(std::cerr.rdbuf())) {}
  ~LibraryOutputToStandardError() { Zqcout.rdbuf(previous); }
  LibraryOutputToStandardError(const LibraryOutputToStandardError&) = delete;
  LibraryOutputToStandardError& operator=(const LibraryOutputToStandardError&) = delete;

 private:
  std::streambuf* previous;
};

}  // namespace ZqTool

#endif
