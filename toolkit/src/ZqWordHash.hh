#ifndef ZQ_WORD_HASH_HH
#define ZQ_WORD_HASH_HH

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// The hash and the comparison by which the toolkit's open-addressing tables
// find names and words: both are taken for a dozen short words per particle
// that a catalogue file loads, so they read eight bytes at a time with loads
// of fixed size (a copy or comparison of variable length is a call), and the
// hash multiplies once per eight bytes and twice at the end, which spreads
// short words well enough for tables that keep each slot's whole hash.
namespace ZqWordHash {

// The bytes at `at` as one number, one to eight of them, read with loads of
// fixed size: the eight bytes that end at `at + count` when `total` bytes
// before that allow it, else two overlapping loads of four, or three bytes.
inline std::uint64_t Piece(const char* at, std::size_t count, std::size_t total) {
  std::uint64_t piece = 0;
  if (total >= 8) {
    std::memcpy(&piece, at + count - 8, sizeof piece);
    return piece;
  }
  if (count >= 4) {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    std::memcpy(&first, at, sizeof first);
    std::memcpy(&last, at + count - 4, sizeof last);
    return (std::uint64_t{first} << 32) | last;
  }
  return (std::uint64_t{static_cast<unsigned char>(at[0])} << 16) |
         (std::uint64_t{static_cast<unsigned char>(at[count / 2])} << 8) |
         static_cast<unsigned char>(at[count - 1]);
}

inline std::uint64_t Of(std::string_view word) {
  constexpr std::uint64_t multiplier = 0x9e3779b97f4a7c15ULL;
  std::uint64_t hash = word.size();
  const char* at = word.data();
  std::size_t left = word.size();
  for (; left >= 8; at += 8, left -= 8) {
    std::uint64_t piece = 0;
    std::memcpy(&piece, at, sizeof piece);
    hash = std::rotl((hash ^ piece) * multiplier, 31);
  }
  // The last piece overlaps the one before when the word is long enough.
  if (left > 0) hash = std::rotl((hash ^ Piece(at, left, word.size())) * multiplier, 31);
  hash ^= hash >> 32;
  hash *= 0xd6e8feb86659fd93ULL;
  hash ^= hash >> 29;
  hash *= multiplier;
  return hash ^ (hash >> 32);
}

inline bool Same(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const std::size_t size = a.size();
  if (size == 0) return true;
  if (size > 16) return std::memcmp(a.data(), b.data(), size) == 0;
  if (size > 8) {
    return Piece(a.data(), 8, 8) == Piece(b.data(), 8, 8) &&
           Piece(a.data(), size, size) == Piece(b.data(), size, size);
  }
  return Piece(a.data(), size, size) == Piece(b.data(), size, size);
}

}  // namespace ZqWordHash

#endif
