/*
 * Finds likely meanings of a mistyped word and puts them into the tail of a message. Candidates
 * are ranked by edit distance first, and beginnings are compared only when no candidate is near
 * enough. Both comparisons fold letter case, and the words come back as the candidates spell them.
 */
#include "Suggestion.hh"

#include <algorithm>
#include <cctype>

namespace ZqTool {

namespace {

char Folded(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool BeginsWith(std::string_view text, std::string_view start) {
  if (start.size() > text.size()) return false;
  return std::equal(start.begin(), start.end(), text.begin(),
                    [](char a, char b) { return Folded(a) == Folded(b); });
}

}  // namespace

std::size_t EditDistance(std::string_view from, std::string_view to) {
  // Three rows of the optimal string alignment table: the swap of two
  // neighbours looks two rows back.
  const std::size_t columns = to.size() + 1;
  std::vector<std::size_t> twoBack(columns), previous(columns), current(columns);
  for (std::size_t j = 0; j < columns; ++j) previous[j] = j;
  for (std::size_t i = 1; i <= from.size(); ++i) {
    current[0] = i;
    for (std::size_t j = 1; j < columns; ++j) {
      const bool same = Folded(from[i - 1]) == Folded(to[j - 1]);
      current[j] =
          std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (same ? 0 : 1)});
      if (i > 1 && j > 1 && Folded(from[i - 1]) == Folded(to[j - 2]) &&
          Folded(from[i - 2]) == Folded(to[j - 1])) {
        // Turns 'ab' into 'ba' for 1 edit, where two substitutions would cost 2.
        current[j] = std::min(current[j], twoBack[j - 2] + 1);
      }
    }
    // Rotates the rows: the finished one becomes previous, and the oldest becomes current, to be
    // overwritten from index 0.
    twoBack.swap(previous);
    previous.swap(current);
  }
  return previous[to.size()];
}

std::vector<std::string> ClosestWords(std::string_view word,
                                      const std::vector<std::string>& candidates) {
  // One or two characters leave too little to guess from: only a change of
  // letter case is taken for a slip there.
  const std::size_t allowed = word.size() < 3 ? 0 : std::max<std::size_t>(1, word.size() / 3);
  // One above the limit, so that the first candidate within it sets the real best. A word of 7
  // characters allows 7 / 3 = 2 edits, and best starts at 3.
  std::size_t best = allowed + 1;
  std::vector<std::string> closest;
  for (const std::string& candidate : candidates) {
    const std::size_t distance = EditDistance(word, candidate);
    if (distance > allowed) continue;
    if (distance < best) {
      best = distance;
      closest.clear();
    }
    if (distance == best && std::find(closest.begin(), closest.end(), candidate) == closest.end()) {
      closest.push_back(candidate);
    }
  }
  // A single character gets no completions. 'ver' can still be completed to 'verbose', which is 4
  // insertions away when only 1 edit is allowed.
  if (!closest.empty() || word.size() < 2) return closest;
  for (const std::string& candidate : candidates) {
    if (BeginsWith(candidate, word) &&
        std::find(closest.begin(), closest.end(), candidate) == closest.end()) {
      closest.push_back(candidate);
    }
  }
  return closest;
}

std::string DidYouMean(const std::vector<std::string>& candidates) {
  if (candidates.empty()) return "";
  std::string text = "; did you mean ";
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (i > 0) text += i + 1 == candidates.size() ? " or " : ", ";
    text += "'" + candidates[i] + "'";
  }
  return text + "?";
}

}  // namespace ZqTool
