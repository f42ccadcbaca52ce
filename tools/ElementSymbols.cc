/*
 * Converts between element symbols and atomic numbers through one table whose index is the atomic
 * number, so both directions agree by construction. Exact lookup respects letter case. A separate
 * search ignores it and returns the table's own spelling, which suits a hint for a mistyped word.
 */
#include "ElementSymbols.hh"

#include <algorithm>
#include <array>
#include <cctype>

namespace ZqTool {

namespace {

// Index Z; the data file names the neutron "NN".
constexpr std::array<std::string_view, 119> symbols = {
    "NN", "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg", "Al", "Si",
    "P",  "S",  "Cl", "Ar", "K",  "Ca", "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu",
    "Zn", "Ga", "Ge", "As", "Se", "Br", "Kr", "Rb", "Sr", "Y",  "Zr", "Nb", "Mo", "Tc", "Ru",
    "Rh", "Pd", "Ag", "Cd", "In", "Sn", "Sb", "Te", "I",  "Xe", "Cs", "Ba", "La", "Ce", "Pr",
    "Nd", "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu", "Hf", "Ta", "W",
    "Re", "Os", "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac",
    "Th", "Pa", "U",  "Np", "Pu", "Am", "Cm", "Bk", "Cf", "Es", "Fm", "Md", "No", "Lr", "Rf",
    "Db", "Sg", "Bh", "Hs", "Mt", "Ds", "Rg", "Cn", "Nh", "Fl", "Mc", "Lv", "Ts", "Og"};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // tolower is undefined for a negative char, hence the cast to unsigned char first.
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::optional<int> AtomicNumberOfSymbol(std::string_view symbol) {
  // "Fe" is found at index 26 and gives 26, while "FE" gives nothing.
  const auto found = std::find(symbols.begin(), symbols.end(), symbol);
  if (found == symbols.end()) return std::nullopt;
  return static_cast<int>(found - symbols.begin());
}

std::string_view ElementSymbol(int atomicNumber) {
  // 0 gives "NN" and 118 gives "Og"; -1 and 119 give an empty view.
  if (atomicNumber < 0 || static_cast<std::size_t>(atomicNumber) >= symbols.size()) return {};
  return symbols[static_cast<std::size_t>(atomicNumber)];
}

std::string SymbolInOtherCase(std::string_view word) {
  // A word already spelled as in the table matches too and comes back unchanged.
  for (const std::string_view symbol : symbols) {
    if (SameIgnoringCase(symbol, word)) return std::string(symbol);
  }
  return {};
}

}  // namespace ZqTool
