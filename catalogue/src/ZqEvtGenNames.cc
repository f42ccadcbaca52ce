#include "ZqEvtGenNames.hh"

#include <sstream>
#include <stdexcept>
#include <string>

#include "ZqEvtGenNamesText.hh"
#include "ZqNumberText.hh"

const ZqEvtGenNames& ZqEvtGenNames::BuiltIn() {
  static const ZqEvtGenNames table;
  return table;
}

ZqEvtGenNames::ZqEvtGenNames() {
  std::istringstream in{std::string(ZqEvtGenNamesText())};
  ZqLineSource source(in);
  // data/generate checks the table it writes; a table built in that does
  // not read is a fault of the build, which nothing at run time can mend.
  if (!words.Read(source, "ZqEvtGenNames.txt") || words.Count() % 2 != 0) {
    throw std::logic_error("the built-in EvtGen name table does not read");
  }
  codes.reserve(words.Count() / 2);
  names.reserve(words.Count() / 2);
  for (std::size_t i = 0; i + 1 < words.Count(); i += 2) {
    const std::optional<int> code = ZqNumberText::ReadInteger(words.Text(i));
    if (!code) throw std::logic_error("the built-in EvtGen name table does not read");
    codes.emplace(words.Text(i + 1), *code);
    names.emplace(*code, words.Text(i + 1));
  }
}

std::optional<int> ZqEvtGenNames::Code(std::string_view name) const {
  const auto found = codes.find(name);
  if (found == codes.end()) return std::nullopt;
  return found->second;
}

std::optional<std::string_view> ZqEvtGenNames::Name(int code) const {
  const auto found = names.find(code);
  if (found == names.end()) return std::nullopt;
  return found->second;
}
