#ifndef ZQ_DECAY_TABLE_HH
#define ZQ_DECAY_TABLE_HH

#include <cstddef>
#include <memory>
#include <vector>

#include "ZqToolkitExport.hh"

class ZqVDecayChannel;

/// The decay channels of one particle, in the order in which they were added.
/// The table owns its channels; a channel handle is valid as long as the
/// table.
class ZQTOOLKIT_API ZqDecayTable {
 public:
  ZqDecayTable();
  ~ZqDecayTable();
  ZqDecayTable(const ZqDecayTable&) = delete;
  ZqDecayTable& operator=(const ZqDecayTable&) = delete;

  /// Appends the channel and takes it over; a null channel is ignored.
  void Insert(std::unique_ptr<ZqVDecayChannel> channel);
  int GetChannelCount() const { return static_cast<int>(channels.size()); }
  /// Null for an index outside 0 to GetChannelCount() - 1.
  ZqVDecayChannel* GetDecayChannel(int index) const {
    return index >= 0 && index < GetChannelCount() ? channels[static_cast<std::size_t>(index)].get()
                                                   : nullptr;
  }

 private:
  std::vector<std::unique_ptr<ZqVDecayChannel>> channels;
};

#endif
