/*
 * Cuts a text into a flat list of words. Read pulls lines from the source and counts them, and
 * Split cuts each one and appends its pieces to one shared buffer, noting offset, length and line
 * number. Nothing resets that state, so a second Read on the same object adds to it.
 */
#include "ZqDecayFileWords.hh"

#include <string>

#include "ZqCatalogueFormat.hh"
#include "ZqNumberText.hh"
#include "ZqPrintableText.hh"

bool ZqDecayFileWords::Read(ZqLineSource& source, std::string_view sourceName) {
  ZqLineSource::Line line;
  while (true) {
    const ZqLineSource::Status status = source.Next(line);
    if (status == ZqLineSource::Status::end) return true;
    if (status == ZqLineSource::Status::failed) {
      const ZqString& reason = source.GetFailure();
      error = ZqPrintableText::Shown(sourceName) + ": cannot be read" +
              (reason.empty() ? "" : ": " + reason);
      return false;
    }
    ++lines;
    if (line.tooLong) {
      error = ZqPrintableText::Shown(sourceName) + ":" + std::to_string(lines) +
              ": the line is longer than " +
              std::to_string(ZqCatalogueFormat::maximumLineLength) + " bytes";
      return false;
    }
    Split(line.text, lines);
  }
}

void ZqDecayFileWords::Split(std::string_view line, std::size_t number) {
  line = line.substr(0, line.find('#'));
  std::size_t at = 0;
  while (at < line.size()) {
    if (ZqNumberText::IsBlank(line[at])) {
      ++at;
      continue;
    }
    std::size_t end = at + 1;
    // A ';' keeps the length 1 set above, so "a;b" gives the words "a", ";" and "b".
    if (line[at] != ';') {
      while (end < line.size() && !ZqNumberText::IsBlank(line[end]) && line[end] != ';') ++end;
    }
    // Must come before the append: the offset is the buffer's size until then.
    words.push_back({text.size(), static_cast<std::uint32_t>(end - at),
                     static_cast<std::uint32_t>(number)});
    text.append(line.substr(at, end - at));
    at = end;
  }
}
