#include "ZqDecayTable.hh"

#include <utility>

#include "ZqVDecayChannel.hh"

ZqDecayTable::ZqDecayTable() = default;

ZqDecayTable::~ZqDecayTable() = default;

void ZqDecayTable::Insert(std::unique_ptr<ZqVDecayChannel> channel) {
  if (channel) channels.push_back(std::move(channel));
}

ZqVDecayChannel* ZqDecayTable::GetDecayChannel(int index) const {
  if (index < 0 || index >= GetChannelCount()) return nullptr;
  return channels[static_cast<std::size_t>(index)].get();
}
