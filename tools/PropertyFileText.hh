#ifndef ZQ_TOOL_PROPERTY_FILE_TEXT_HH
#define ZQ_TOOL_PROPERTY_FILE_TEXT_HH

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZqTool {

// One word of a text property file and the line (from 1) it stands on.
struct PropertyFileWord {
  std::string_view text;
  int line = 0;
};

// The words of a text property file, taken in the order in which the
// library's retriever takes them: the ten words of lines 2 to 5 (name,
// encoding, 2I, 2J, P, C, mass, width, charge, lifetime) separated by any
// white space, then of each channel line its branching ratio and daughter
// count, the rest of that line passed over. Knowing where each value stands
// lets the tool compare the file's text with what the reporter writes, and
// name the line of a value that cannot be read.
class PropertyFileText {
 public:
  enum HeaderWord { name, encoding, isospin, spin, parity, cParity, mass, width, charge, lifetime };
  static constexpr int headerWords = lifetime + 1;

  struct ChannelLine {
    std::optional<PropertyFileWord> ratio;
    std::optional<PropertyFileWord> daughters;
  };

  // Takes the header and at most `channelLines` channel lines; the words
  // point into `text`, which must outlive this.
  PropertyFileText(std::string_view text, int channelLines);

  // The header word, or nothing when the file ends before it.
  const std::optional<PropertyFileWord>& Header(HeaderWord word) const {
    return header[static_cast<std::size_t>(word)];
  }
  // One entry per channel line present, in order; the retriever stops at the
  // first whose ratio or daughter count is missing or not a number, and so
  // does this list (that line is its last entry).
  const std::vector<ChannelLine>& Channels() const { return channels; }
  // The last line that holds a word; 0 for a file of blanks only.
  int LastLine() const { return lastLine; }

 private:
  std::optional<PropertyFileWord> NextWord();
  void SkipRestOfLine();

  std::string_view text;
  std::size_t position = 0;
  int line = 1;
  int lastLine = 0;
  std::optional<PropertyFileWord> header[headerWords];
  std::vector<ChannelLine> channels;
};

// The text that the text reporter writes for a floating value: "%.7e" in
// the C locale.
std::string ReporterText(double value);

}  // namespace ZqTool

#endif
