#ifndef ZQ_EVTGEN_NAMES_HH
#define ZQ_EVTGEN_NAMES_HH

#include <optional>
#include <string_view>
#include <unordered_map>

#include "ZqDecayFileWords.hh"

// The names that EvtGen decay files give particles, with the PDG codes they
// stand for: the table data/ZqEvtGenNames.txt, built into the library. Each
// name has one code and each code one name.
class ZqEvtGenNames {
 public:
  // The built-in table, read when first asked for.
  static const ZqEvtGenNames& BuiltIn();
  ZqEvtGenNames(const ZqEvtGenNames&) = delete;
  ZqEvtGenNames& operator=(const ZqEvtGenNames&) = delete;

  std::optional<int> Code(std::string_view name) const;
  std::optional<std::string_view> Name(int code) const;

 private:
  ZqEvtGenNames();

  // The names are views into the table's words.
  ZqDecayFileWords words;
  std::unordered_map<std::string_view, int> codes;
  std::unordered_map<int, std::string_view> names;
};

#endif
