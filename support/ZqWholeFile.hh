#ifndef ZQ_WHOLE_FILE_HH
#define ZQ_WHOLE_FILE_HH

#include <cstddef>
#include <string>
#include <string_view>

// Reads an open file whole into memory.
class ZqWholeFile {
 public:
  struct Result {
    // What was read, in the buffer.
    std::string_view text;
    // 0 when the file was read to its end; otherwise the error number,
    // ENOMEM when the file does not fit in memory.
    int error = 0;
  };

  // Reads every byte that the descriptor gives up to its end into `buffer`,
  // which the caller may keep from one file to the next: it only grows, so
  // that reading costs no allocation once it is large enough.
  // `expectedSize`, the size that fstat gave, lets a file of that size be
  // read with one system call. The descriptor stays the caller's.
  static Result Read(int descriptor, std::string& buffer, std::size_t expectedSize = 0);
};

#endif
