#include "ZqPropertyFileTokens.hh"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "ZqNumberText.hh"

namespace {

// Property files are a few hundred bytes, so one piece is normally the whole
// file; a longer file is still read with bounded memory.
constexpr std::size_t pieceSize = 16384;
// Far longer than any name or number; a longer word is not part of a
// property file.
constexpr std::size_t longestToken = 65536;

// The first byte from `position` on, up to `filled`, that is (or is not) a
// blank. The bytes are read through a pointer of its own, which the compiler
// may keep in a register.
template <bool blank>
std::size_t Skip(const char* data, std::size_t position, std::size_t filled) {
  while (position < filled && ZqNumberText::IsBlank(data[position]) == blank) ++position;
  return position;
}

}  // namespace

ZqPropertyFileTokens::ZqPropertyFileTokens(int descriptor, std::string& buffer)
    : descriptor(descriptor), buffer(buffer) {}

std::optional<std::string_view> ZqPropertyFileTokens::ReadToken() {
  while (true) {
    position = Skip<true>(buffer.data(), position, filled);
    if (position < filled) break;
    std::size_t consumed = position;
    if (!Refill(consumed)) return std::nullopt;
  }
  std::size_t start = position;
  while (true) {
    position = Skip<false>(buffer.data(), position, filled);
    if (position - start > longestToken) {
      exhausted = true;
      filled = position = 0;
      return std::nullopt;
    }
    if (position < filled || !Refill(start)) break;
  }
  return std::string_view(buffer.data() + start, position - start);
}

// Other plain numbers that the buffer holds whole are still read where they
// stand, in one pass. Anything else, a word that the end of the buffer cuts
// included, is taken as a word first.
bool ZqPropertyFileTokens::ReadAnyReal(double& value) {
  const char* const data = buffer.data();
  const std::size_t start = Skip<true>(data, position, filled);
  const char* const end = ZqNumberText::ReadPlainReal(data + start, data + filled, value);
  if (end != nullptr && end < data + filled && ZqNumberText::IsBlank(*end)) {
    position = static_cast<std::size_t>(end - data);
    return true;
  }
  position = start;
  const std::optional<std::string_view> token = ReadToken();
  const std::optional<double> read = token ? ZqNumberText::ReadReal(*token) : std::nullopt;
  if (read) value = *read;
  return read.has_value();
}

bool ZqPropertyFileTokens::ReadAnyInteger(int& value) {
  const char* const data = buffer.data();
  const std::size_t start = Skip<true>(data, position, filled);
  const char* const end = ZqNumberText::ReadPlainInteger(data + start, data + filled, value);
  if (end != nullptr && end < data + filled && ZqNumberText::IsBlank(*end)) {
    position = static_cast<std::size_t>(end - data);
    return true;
  }
  position = start;
  const std::optional<std::string_view> token = ReadToken();
  const std::optional<int> read = token ? ZqNumberText::ReadInteger(*token) : std::nullopt;
  if (read) value = *read;
  return read.has_value();
}

void ZqPropertyFileTokens::SkipLine() {
  while (true) {
    const void* lineFeed = std::memchr(buffer.data() + position, '\n', filled - position);
    if (lineFeed) {
      position = static_cast<std::size_t>(static_cast<const char*>(lineFeed) - buffer.data()) + 1;
      return;
    }
    position = filled;
    std::size_t consumed = position;
    if (!Refill(consumed)) return;
  }
}

// Appends the next piece of the file, first dropping what lies before
// `keep`, which is moved to the front (and `keep` with it). False once the
// file has nothing more to give.
bool ZqPropertyFileTokens::Refill(std::size_t& keep) {
  if (exhausted) return false;
  if (keep > 0) {
    std::memmove(buffer.data(), buffer.data() + keep, filled - keep);
    filled -= keep;
    position -= keep;
    keep = 0;
  }
  if (buffer.size() < filled + pieceSize) buffer.resize(filled + pieceSize);
  ssize_t got = 0;
  do {
    got = ::read(descriptor, buffer.data() + filled, pieceSize);
  } while (got < 0 && errno == EINTR);
  if (got <= 0) {
    exhausted = true;
    return false;
  }
  filled += static_cast<std::size_t>(got);
  // Only regular files are read, and for them a short read means the end of
  // the file; asking again would only cost another system call.
  if (static_cast<std::size_t>(got) < pieceSize) exhausted = true;
  return true;
}
