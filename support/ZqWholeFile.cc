#include "ZqWholeFile.hh"

#include <unistd.h>

#include <cerrno>
#include <new>
#include <stdexcept>

namespace {

constexpr std::size_t smallestBuffer = 16384;

}  // namespace

ZqWholeFile::Result ZqWholeFile::Read(int descriptor, std::string& buffer,
                                      std::size_t expectedSize) {
  std::size_t filled = 0;
  try {
    // One byte more than expected, so that a file of the size that fstat
    // gave is seen to end after one read.
    std::size_t room = expectedSize < smallestBuffer ? smallestBuffer : expectedSize + 1;
    while (true) {
      if (buffer.size() < room) buffer.resize(room);
      const std::size_t want = buffer.size() - filled;
      ssize_t got = 0;
      do {
        got = ::read(descriptor, buffer.data() + filled, want);
      } while (got < 0 && errno == EINTR);
      if (got < 0) return {std::string_view(buffer.data(), filled), errno};
      if (got == 0) break;
      filled += static_cast<std::size_t>(got);
      // A regular file reads short only at its end; any other short read is
      // followed by another that tells.
      if (static_cast<std::size_t>(got) < want && filled == expectedSize) break;
      if (filled == buffer.size()) room = 2 * buffer.size();
    }
  } catch (const std::bad_alloc&) {
    return {std::string_view(buffer.data(), filled), ENOMEM};
  } catch (const std::length_error&) {
    return {std::string_view(buffer.data(), filled), ENOMEM};
  }
  return {std::string_view(buffer.data(), filled), 0};
}
