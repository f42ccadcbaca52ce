#ifndef ZQ_TOOL_ELEMENT_SYMBOLS_HH
#define ZQ_TOOL_ELEMENT_SYMBOLS_HH

#include <optional>
#include <string>
#include <string_view>

namespace ZqTool {

// The atomic number of an element symbol written as the magnetic moment data
// file writes it ("U", "Fe"; "NN" for the neutron, Z 0); nothing for any
// other word.
std::optional<int> AtomicNumberOfSymbol(std::string_view symbol);

// The symbol of atomic number Z, or empty beyond the elements named.
std::string_view ElementSymbol(int atomicNumber);

// The symbol that `word` would be in another letter case ("Fe" for "FE"),
// or empty.
std::string SymbolInOtherCase(std::string_view word);

}  // namespace ZqTool

#endif
