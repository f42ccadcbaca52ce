#ifndef ZQ_PROPERTY_FILE_TEXT_HH
#define ZQ_PROPERTY_FILE_TEXT_HH

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

// The words of a text property file, read whole, in the order in which the
// file is read back into the catalogue:
//
//   (empty line)
//   name encoding
//   2I 2J P C
//   mass width charge        (GeV, GeV, positron charges)
//   lifetime                 (seconds)
//   ratio daughters kinematics daughter... (one line per decay channel)
//
// The ten words of lines 2 to 5 are taken as they come, separated by any
// white space, so the empty first line and the line ends count for nothing.
// A channel line begins at the next word after them (or after the previous
// channel line); its ratio and its daughter count are the first two words,
// and the rest of the line that holds the daughter count, up to its line
// feed, holds the kinematics name and the daughter names as written. The
// channel lines end at the first whose ratio or daughter count is missing or
// not a number of its kind; that line is still given, as the last.
//
// Everything is a view into the text, which must outlive the object; values
// are as the file gives them (GeV, seconds), numbers read by ZqNumberText.
class ZqPropertyFileText {
 public:
  struct Word {
    std::string_view text;
    // From 1.
    int line = 0;
  };
  enum HeaderWord { name, encoding, isospin, spin, parity, cParity, mass, width, charge, lifetime };
  static constexpr int headerWords = lifetime + 1;

  struct ChannelLine {
    Word ratio;
    // None when the file ends after the ratio, and when the ratio is not a
    // number (the daughter count is then not looked for).
    std::optional<Word> daughterCount;
    std::optional<double> ratioValue;
    std::optional<int> daughterCountValue;
    // The words after the daughter count on its line: the kinematics name
    // and the daughter names, each as written; empty when the line ends
    // before them, and for a line whose ratio or count is not readable.
    std::string_view kinematics;
    std::string_view daughterNames;
    // Whether the ratio and the daughter count are both numbers.
    bool Readable() const { return ratioValue.has_value() && daughterCountValue.has_value(); }
  };

  // Reads the header and at most `channelLines` channel lines.
  ZqPropertyFileText(std::string_view text, std::size_t channelLines) { Read(text, channelLines); }
  // Reads nothing yet; for a reader that keeps one object for many files, so
  // that its list of channel lines costs no allocation once it has grown.
  ZqPropertyFileText() = default;
  // Forgets the file read before and reads this one as the constructor does.
  void Read(std::string_view text, std::size_t channelLines);

  // The word, or none when the file ends before it.
  const std::optional<Word>& Header(HeaderWord word) const {
    return header[static_cast<std::size_t>(word)];
  }
  // The word's value; none when it is missing or not a number of its kind.
  std::optional<int> Integer(HeaderWord word) const;
  std::optional<double> Real(HeaderWord word) const;

  const std::vector<ChannelLine>& ChannelLines() const { return channels; }
  // The daughter names of a channel line, each as written.
  static std::vector<std::string_view> DaughterNames(const ChannelLine& line);
  // Whether a word follows the channel lines that were read: a channel line
  // beyond `channelLines`, or anything after a line that is not readable.
  bool MoreFollows() const { return moreFollows; }

  // The last line that holds a word; 0 for a file of blanks only.
  int LastLine() const { return lastLine; }
  // Whether the text is empty or its last byte is a line feed.
  bool EndsWithLineFeed() const { return text.empty() || text.back() == '\n'; }

 private:
  std::optional<Word> NextWord();
  // The words of the rest of the current line, and the position after its
  // line feed.
  std::string_view RestOfLine();

  std::string_view text;
  std::size_t position = 0;
  int line = 1;
  int lastLine = 0;
  bool moreFollows = false;
  std::optional<Word> header[headerWords];
  std::vector<ChannelLine> channels;
};

#endif
