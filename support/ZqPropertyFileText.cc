/*
 * Splits a property file's text into header words and channel lines without copying the
 * characters. Read drives one cursor, a position with its line number, which NextWord and
 * RestOfLine both advance, so the order of their calls decides what each one sees. Header numbers
 * are converted only when asked for; ratios and daughter counts are converted during the reading,
 * because they decide where it stops.
 */
#include "ZqPropertyFileText.hh"

#include "ZqNumberText.hh"

void ZqPropertyFileText::Read(std::string_view fileText, std::size_t channelLines) {
  text = fileText;
  position = 0;
  line = 1;
  lastLine = 0;
  moreFollows = false;
  channels.clear();
  // Every entry is assigned, so no word of an earlier file survives; once the text ends, the
  // remaining entries become none.
  for (std::optional<Word>& word : header) word = NextWord();
  if (!header[lifetime]) return;
  while (true) {
    std::optional<Word> ratio = NextWord();
    if (!ratio) return;
    // Checked only after a word was found, so blanks behind the last allowed channel line do not
    // count as more.
    if (channels.size() == channelLines) {
      moreFollows = true;
      return;
    }
    ChannelLine& channel = channels.emplace_back();
    channel.ratio = *ratio;
    channel.ratioValue = ZqNumberText::ReadReal(ratio->text);
    if (!channel.ratioValue) break;
    channel.daughterCount = NextWord();
    if (!channel.daughterCount) return;
    channel.daughterCountValue = ZqNumberText::ReadInteger(channel.daughterCount->text);
    if (!channel.daughterCountValue) break;
    std::string_view rest = RestOfLine();
    std::size_t at = 0;
    while (at < rest.size() && ZqNumberText::IsBlank(rest[at])) ++at;
    std::size_t end = at;
    while (end < rest.size() && !ZqNumberText::IsBlank(rest[end])) ++end;
    // With ' PHSP e+ e-' as the rest, the kinematics is 'PHSP' and the daughter names are ' e+
    // e-', leading blank included.
    channel.kinematics = rest.substr(at, end - at);
    channel.daughterNames = rest.substr(end);
  }
  // Reading stopped at a line that is not readable; what follows that line
  // is not read as channel lines.
  RestOfLine();
  moreFollows = NextWord().has_value();
}

std::optional<int> ZqPropertyFileText::Integer(HeaderWord word) const {
  const std::optional<Word>& read = Header(word);
  return read ? ZqNumberText::ReadInteger(read->text) : std::nullopt;
}

std::optional<double> ZqPropertyFileText::Real(HeaderWord word) const {
  const std::optional<Word>& read = Header(word);
  return read ? ZqNumberText::ReadReal(read->text) : std::nullopt;
}

std::vector<std::string_view> ZqPropertyFileText::DaughterNames(const ChannelLine& line) {
  std::vector<std::string_view> names;
  const std::string_view rest = line.daughterNames;
  std::size_t at = 0;
  while (true) {
    while (at < rest.size() && ZqNumberText::IsBlank(rest[at])) ++at;
    if (at == rest.size()) return names;
    const std::size_t start = at;
    while (at < rest.size() && !ZqNumberText::IsBlank(rest[at])) ++at;
    names.push_back(rest.substr(start, at - start));
  }
}

std::optional<ZqPropertyFileText::Word> ZqPropertyFileText::NextWord() {
  while (position < text.size() && ZqNumberText::IsBlank(text[position])) {
    if (text[position] == '\n') ++line;
    ++position;
  }
  if (position == text.size()) return std::nullopt;
  const std::size_t start = position;
  while (position < text.size() && !ZqNumberText::IsBlank(text[position])) ++position;
  lastLine = line;
  return Word{text.substr(start, position - start), line};
}

std::string_view ZqPropertyFileText::RestOfLine() {
  // The search starts right behind the last word, so a line feed directly there gives an empty
  // rest and the next line stays unread.
  const std::size_t lineFeed = text.find('\n', position);
  const std::size_t end = lineFeed == std::string_view::npos ? text.size() : lineFeed;
  const std::string_view rest = text.substr(position, end - position);
  if (lineFeed == std::string_view::npos) {
    position = text.size();
  } else {
    position = lineFeed + 1;
    ++line;
  }
  return rest;
}
