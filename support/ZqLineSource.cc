#include "ZqLineSource.hh"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <istream>

#include "ZqNumberText.hh"

namespace {

// Room for the longest line kept and a read after it: a file is read in
// pieces of 32 KiB up to the bound plus 32 KiB.
constexpr std::size_t pieceSize = 32 * 1024;

}  // namespace

ZqLineSource::ZqLineSource(int descriptor, std::size_t longest)
    : longest(longest),
      bufferSize(longest + pieceSize),
      descriptor(descriptor),
      buffer(new char[bufferSize]) {}

ZqLineSource::ZqLineSource(std::istream& in, std::size_t longest)
    : longest(longest),
      bufferSize(longest + pieceSize),
      stream(&in),
      buffer(new char[bufferSize]) {}

ZqLineSource::ZqLineSource(std::string_view text, std::size_t longest)
    : longest(longest), bufferSize(0), memory(text), inMemory(true) {}

ZqLineSource::~ZqLineSource() = default;

// `text` holds more than `longest` bytes.
ZqLineSource::Line ZqLineSource::TooLong(const char* text) const {
  return {.text = std::string_view(text, longest),
          .terminated = true,
          .tooLong = true,
          .wordCut = !ZqNumberText::IsBlank(text[longest])};
}

ZqLineSource::Status ZqLineSource::Next(Line& line) {
  if (inMemory) {
    if (begin == memory.size()) return Status::end;
    const std::size_t feed = memory.find('\n', begin);
    const std::size_t lineEnd = feed == std::string_view::npos ? memory.size() : feed;
    const char* const text = memory.data() + begin;
    const std::size_t length = lineEnd - begin;
    begin = feed == std::string_view::npos ? memory.size() : feed + 1;
    if (length > longest) {
      line = TooLong(text);
    } else {
      line = {.text = std::string_view(text, length), .terminated = feed != std::string_view::npos};
    }
    return Status::line;
  }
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
      line = tooLong ? TooLong(start + lineBegin)
                     : Line{.text = std::string_view(start + lineBegin, at - lineBegin)};
      return Status::line;
    }
    if (dropping) {
      begin = searched = end = 0;
    } else if (end - begin > longest) {
      // Handed out at once, so that a caller that stops at the first error
      // does not read on; the rest of the line is read and dropped only if
      // the caller asks for the next line. The text stays where it is until
      // then.
      dropping = true;
      line = TooLong(start + begin);
      begin = searched = end;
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

long ZqLineSource::Fill() {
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
