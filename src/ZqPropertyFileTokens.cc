#include "ZqPropertyFileTokens.hh"

#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <type_traits>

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

// What every particle file that is read back passes through is marked hot:
// the compiler keeps it together, so that after the system calls between
// two files fewer lines and pages of code come back into the caches.

[[gnu::hot]] std::optional<std::string_view> ZqPropertyFileTokens::ReadToken() {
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

[[gnu::hot]] std::size_t ZqPropertyFileTokens::WordStart() const {
  const char* const data = buffer.data();
  std::size_t at = position;
  while (at < filled && ZqNumberText::IsBlank(data[at])) ++at;
  return at;
}

[[gnu::hot]] bool ZqPropertyFileTokens::EndsInBuffer(std::size_t end) const {
  return end < filled && ZqNumberText::IsBlank(buffer.data()[end]);
}

[[gnu::hot]] bool ZqPropertyFileTokens::ReadShortInteger(int& value) {
  const char* const data = buffer.data();
  std::size_t at = WordStart();
  const bool negative = at < filled && data[at] == '-';
  if (negative) ++at;
  const std::size_t first = at;
  unsigned magnitude = 0;
  for (; at < filled && at - first < 9; ++at) {
    const unsigned digit = static_cast<unsigned char>(data[at]) - unsigned{'0'};
    if (digit > 9) break;
    magnitude = 10 * magnitude + digit;
  }
  if (at == first || !EndsInBuffer(at)) return false;
  value = negative ? -static_cast<int>(magnitude) : static_cast<int>(magnitude);
  position = at;
  return true;
}

[[gnu::hot]] bool ZqPropertyFileTokens::ReadWrittenReal(double& value) {
  const char* const data = buffer.data();
  std::size_t at = WordStart();
  const bool negative = at < filled && data[at] == '-';
  if (negative) ++at;
  constexpr std::size_t length = 13;
  if (at + length >= filled) return false;
  const char* const word = data + at;
  if (word[9] != 'e' || (word[10] != '+' && word[10] != '-') ||
      !ZqNumberText::IsBlank(word[length])) {
    return false;
  }
  const unsigned high = static_cast<unsigned char>(word[11]) - unsigned{'0'};
  const unsigned low = static_cast<unsigned char>(word[12]) - unsigned{'0'};
  if (high > 9 || low > 9) return false;
  const std::optional<std::uint32_t> digits = ZqNumberText::EightDigitsAroundThePoint(word);
  if (!digits) return false;
  const int exponent = static_cast<int>(10 * high + low);
  const int scale = (word[10] == '-' ? -exponent : exponent) - 7;
  if (!ZqNumberText::ScaleDecimal(*digits, scale, value)) return false;
  if (negative) value = -value;
  position = at + length;
  return true;
}

// Other plain numbers that the buffer holds whole are still read where they
// stand, in one pass. Anything else, a word that the end of the buffer cuts
// included, is taken as a word first.
template <typename Number>
bool ZqPropertyFileTokens::ReadAnyNumber(Number& value) {
  static_assert(std::is_same_v<Number, double> || std::is_same_v<Number, int>);
  const char* const data = buffer.data();
  const std::size_t start = Skip<true>(data, position, filled);
  const char* end = nullptr;
  if constexpr (std::is_same_v<Number, double>) {
    end = ZqNumberText::ReadPlainReal(data + start, data + filled, value);
  } else {
    end = ZqNumberText::ReadPlainInteger(data + start, data + filled, value);
  }
  if (end != nullptr && end < data + filled && ZqNumberText::IsBlank(*end)) {
    position = static_cast<std::size_t>(end - data);
    return true;
  }
  position = start;
  const std::optional<std::string_view> token = ReadToken();
  if (!token) return false;
  std::optional<Number> read;
  if constexpr (std::is_same_v<Number, double>) {
    read = ZqNumberText::ReadReal(*token);
  } else {
    read = ZqNumberText::ReadInteger(*token);
  }
  if (read) value = *read;
  return read.has_value();
}

[[gnu::hot]] bool ZqPropertyFileTokens::ReadReal(double& value) {
  if (ReadWrittenReal(value)) return true;
  double read = 0;
  if (!ReadAnyNumber(read)) return false;
  value = read;
  return true;
}

[[gnu::hot]] bool ZqPropertyFileTokens::ReadInteger(int& value) {
  if (ReadShortInteger(value)) return true;
  int read = 0;
  if (!ReadAnyNumber(read)) return false;
  value = read;
  return true;
}

[[gnu::hot]] void ZqPropertyFileTokens::SkipLine() {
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
[[gnu::hot]] bool ZqPropertyFileTokens::Refill(std::size_t& keep) {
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
