/*
 * Takes ownership of decay channels and appends them in call order, ignoring null ones.
 */
#include "ZqDecayTable.hh"

#include <utility>

#include "ZqVDecayChannel.hh"

ZqDecayTable::ZqDecayTable() = default;

ZqDecayTable::~ZqDecayTable() = default;

void ZqDecayTable::Insert(std::unique_ptr<ZqVDecayChannel> channel) {
  if (!channel) return;
  channels.push_back(std::move(channel));
}
