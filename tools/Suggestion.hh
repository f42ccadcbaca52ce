#ifndef ZQ_TOOL_SUGGESTION_HH
#define ZQ_TOOL_SUGGESTION_HH

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ZqTool {

// Edits that turn one word into the other, letter case ignored: insertions,
// deletions, substitutions and swaps of two neighbouring characters.
std::size_t EditDistance(std::string_view from, std::string_view to);

// The candidates that a mistyped word most likely meant: those at the
// smallest edit distance, when it is small for the word's length (a third of
// it, at least one edit; none for a word of one or two characters), else the
// candidates that begin with the word.
// Candidates keep their order; none when nothing is close.
std::vector<std::string> ClosestWords(std::string_view word,
                                      const std::vector<std::string>& candidates);

// "; did you mean 'a'?" or "; did you mean 'a' or 'b'?", or empty for no
// candidates: the tail of a message that names the mistyped word.
std::string DidYouMean(const std::vector<std::string>& candidates);

}  // namespace ZqTool

#endif
