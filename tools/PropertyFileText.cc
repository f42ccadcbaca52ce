/*
 * Splits a property file into blank-separated words and remembers each word's line. The
 * constructor does all the reading in one forward pass, so position and line advance together.
 */
#include "PropertyFileText.hh"

#include "ZqNumberText.hh"

namespace ZqTool {

PropertyFileText::PropertyFileText(std::string_view text, int channelLines) : text(text) {
  // Once the text runs out, the remaining header words stay empty, so a missing lifetime means an
  // incomplete header.
  for (std::optional<PropertyFileWord>& word : header) word = NextWord();
  if (!header[lifetime]) return;
  for (int index = 0; index < channelLines; ++index) {
    ChannelLine channel;
    channel.ratio = NextWord();
    if (!channel.ratio) return;
    const bool ratioReadable = ZqNumberText::ReadReal(channel.ratio->text).has_value();
    if (ratioReadable) channel.daughters = NextWord();
    // Stored before the check, so that a caller can point at the line that ended the reading.
    channels.push_back(channel);
    if (!ratioReadable || !channel.daughters ||
        !ZqNumberText::ReadInteger(channel.daughters->text)) {
      return;
    }
    // Without this, the daughters' names would be taken for the next ratio.
    SkipRestOfLine();
  }
}

std::optional<PropertyFileWord> PropertyFileText::NextWord() {
  while (position < text.size() && ZqNumberText::IsBlank(text[position])) {
    if (text[position] == '\n') ++line;
    ++position;
  }
  if (position == text.size()) return std::nullopt;
  const std::size_t start = position;
  while (position < text.size() && !ZqNumberText::IsBlank(text[position])) ++position;
  // Set only when a word is found, so trailing blank lines do not count.
  lastLine = line;
  return PropertyFileWord{text.substr(start, position - start), line};
}

void PropertyFileText::SkipRestOfLine() {
  const std::size_t lineFeed = text.find('\n', position);
  if (lineFeed == std::string_view::npos) {
    position = text.size();
    return;
  }
  position = lineFeed + 1;
  ++line;
}

std::string ReporterText(double value) {
  char digits[ZqNumberText::scientificRoom];
  return std::string(digits, ZqNumberText::WriteScientific(digits, value, 7));
}

}  // namespace ZqTool
