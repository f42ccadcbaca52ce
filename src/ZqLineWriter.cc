/*
 * Gathers text in one growing buffer and marks each finished line by its end offset, so that a
 * range of lines can later be handed to a file one write per line. Every append first obtains
 * space from Room, which falls back on Grow.
 */
#include "ZqLineWriter.hh"

#include <charconv>

#include "ZqNumberText.hh"
#include "ZqReplacementFile.hh"

namespace {

// Room for a block of pages, so that the space seldom grows.
constexpr std::size_t initialRoom = 64 * 1024;
// A 32-bit int needs at most 11 characters, as in -2147483648.
constexpr std::size_t integerRoom = 12;

}  // namespace

ZqLineWriter::ZqLineWriter() : space(initialRoom, '\0') {
  begin = end = space.data();
  limit = begin + space.size();
}

void ZqLineWriter::Clear() {
  end = begin;
  lineEnds.clear();
}

void ZqLineWriter::Truncate(std::size_t lineCount) {
  if (lineCount > lineEnds.size()) return;
  // Cutting back to the last kept end also drops an unfinished line after it.
  end = begin + (lineCount == 0 ? 0 : lineEnds[lineCount - 1]);
  lineEnds.resize(lineCount);
}

void ZqLineWriter::Grow(std::size_t size) {
  const std::size_t used = static_cast<std::size_t>(end - begin);
  // Resizing can move the bytes, so begin, end and limit are set again; lineEnds holds offsets and
  // stays right.
  space.resize(2 * (used + size));
  begin = space.data();
  end = begin + used;
  limit = begin + space.size();
}

ZqLineWriter& ZqLineWriter::operator<<(int value) {
  char* at = Room(integerRoom);
  end = std::to_chars(at, at + integerRoom, value).ptr;
  return *this;
}

ZqLineWriter& ZqLineWriter::operator<<(double value) {
  end = ZqNumberText::WriteScientific(Room(ZqNumberText::scientificRoom), value, precision);
  return *this;
}

void ZqLineWriter::EndLine() {
  *Room(1) = '\n';
  ++end;
  lineEnds.push_back(static_cast<std::size_t>(end - begin));
}

void ZqLineWriter::WriteLines(ZqReplacementFile& file, std::size_t first, std::size_t last) const {
  std::size_t start = first == 0 ? 0 : lineEnds[first - 1];
  for (std::size_t line = first; line < last; ++line) {
    file.Write(std::string_view(begin + start, lineEnds[line] - start));
    start = lineEnds[line];
  }
}
