#ifndef ZQ_TOOL_NAME_INDEX_HH
#define ZQ_TOOL_NAME_INDEX_HH

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace ZqTool {

// A set of names, each a view into text that the caller keeps, found by
// hashing into one flat table: no allocation per name and no comparison of
// names that merely share a long beginning, which is what thousands of
// particle file names in one directory do.
class NameIndex {
 public:
  // Room for `expected` names before the table grows.
  explicit NameIndex(std::size_t expected = 0);

  // The name's number (names are numbered from 0 in the order they were
  // first added), and whether this call added it.
  std::pair<std::size_t, bool> Insert(std::string_view name);
  bool Contains(std::string_view name) const;
  std::size_t Size() const { return names.size(); }

 private:
  std::size_t Find(std::string_view name, std::size_t hash) const;
  void Grow();

  std::vector<std::string_view> names;
  std::vector<std::size_t> hashes;
  // Each slot holds a name's number plus one; 0 is empty.
  std::vector<std::uint32_t> slots;
};

}  // namespace ZqTool

#endif
