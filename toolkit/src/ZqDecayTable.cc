#include "ZqDecayTable.hh"

#include <utility>

#include "ZqVDecayChannel.hh"

ZqDecayTable::ZqDecayTable() = default;

ZqDecayTable::~ZqDecayTable() = default;

void ZqDecayTable::Insert(std::unique_ptr<ZqVDecayChannel> channel) {
  if (!channel) return;
  // Most tables hold a few channels: room for them at once rather than
  // growing one at a time, which a catalogue file load would otherwise do
  // for every particle.
  if (channels.empty()) channels.reserve(firstRoom);
  channels.push_back(std::move(channel));
}
