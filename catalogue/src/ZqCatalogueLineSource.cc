#include "ZqCatalogueLineSource.hh"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <istream>

#include "ZqCatalogueFormat.hh"

namespace {

// Room for the longest line kept and a read after it: a file is read in
// pieces of 32 KiB to 96 KiB. Below the size at which the allocator maps
// fresh pages for every buffer.
constexpr std::size_t bufferSize = ZqCatalogueFormat::maximumLineLength + 32 * 1024;

}  // namespace

ZqCatalogueLineSource::ZqCatalogueLineSource(int descriptor)
    : descriptor(descriptor), buffer(new char[bufferSize]) {}

ZqCatalogueLineSource::ZqCatalogueLineSource(std::istream& in)
    : stream(&in), buffer(new char[bufferSize]) {}

ZqCatalogueLineSource::~ZqCatalogueLineSource() = default;

ZqCatalogueLineSource::Status ZqCatalogueLineSource::Next(Line& line) {
  constexpr std::size_t longest = ZqCatalogueFormat::maximumLineLength;
  while (true) {
    char* const start = buffer.get();
    if (const void* feed = std::memchr(start + searched, '\n', end - searched)) {
      const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(feed) - start);
      const bool wasDropping = dropping;
      const bool tooLong = at - begin > longest;
      dropping = false;
      const std::size_t lineBegin = begin;
      begin = searched = at + 1;
      // The end of a line that was handed out as too long: the next line
      // starts here.
      if (wasDropping) continue;
      line = {.text = tooLong ? std::string_view()
                              : std::string_view(start + lineBegin, at - lineBegin),
              .terminated = true,
              .tooLong = tooLong};
      return Status::line;
    }
    if (dropping) {
      begin = searched = end = 0;
    } else if (end - begin > longest) {
      // Handed out at once, so that a caller that stops at the first error
      // does not read on; the rest of the line is read and dropped only if
      // the caller asks for the next line.
      dropping = true;
      begin = searched = end = 0;
      line = {.text = {}, .terminated = true, .tooLong = true};
      return Status::line;
    } else if (begin > 0) {
      std::memmove(start, start + begin, end - begin);
      end -= begin;
      begin = 0;
    }
    searched = end;
    const long read = inputEnded ? 0 : Fill();
    if (read < 0) return Status::failed;
    if (read > 0) {
      end += static_cast<std::size_t>(read);
      continue;
    }
    inputEnded = true;
    dropping = false;
    if (begin == end) return Status::end;
    line = {.text = std::string_view(start + begin, end - begin), .terminated = false};
    begin = searched = end;
    return Status::line;
  }
}

long ZqCatalogueLineSource::Fill() {
  char* const free = buffer.get() + end;
  const std::size_t room = bufferSize - end;
  if (stream == nullptr) {
    while (true) {
      const ssize_t read = ::read(descriptor, free, room);
      if (read >= 0) return static_cast<long>(read);
      if (errno != EINTR) {
        failure = std::strerror(errno);
        return -1;
      }
    }
  }
  stream->read(free, static_cast<std::streamsize>(room));
  const auto read = static_cast<long>(stream->gcount());
  // A short read sets the fail bit together with the end-of-file bit; the
  // fail bit alone, or the bad bit, is a read error.
  if (stream->bad() || (stream->fail() && !stream->eof())) return read > 0 ? read : -1;
  return read;
}
