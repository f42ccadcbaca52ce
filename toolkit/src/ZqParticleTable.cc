#include "ZqParticleTable.hh"

#include <algorithm>
#include <utility>

#include "ZqDecayTable.hh"
#include "ZqLinearProbing.hh"
#include "ZqNamePool.hh"
#include "ZqParticlePropertyData.hh"
#include "ZqParticlePropertyTable.hh"
#include "ZqToolkitTestHooks.hh"
#include "ZqVDecayChannel.hh"
#include "ZqWordHash.hh"

namespace {

// The catalogue and its walk are single instances, so what the tests watch of
// the walk lives here rather than in the class.
std::size_t walkResets = 0;

constexpr std::size_t cacheLine = 64;

// Asks for the cache lines of an object ahead of its use.
void Prefetch(const void* object, std::size_t size) {
  const char* const first = static_cast<const char*>(object);
  for (std::size_t offset = 0; offset < size; offset += cacheLine) __builtin_prefetch(first + offset);
  if (size % cacheLine != 0) __builtin_prefetch(first + size - 1);
}

}  // namespace

std::size_t ZqInternalTestHooks::WalkResetCount() { return walkResets; }

void ZqParticleTable::Iterator::Reset() {
  ++walkResets;
  position = 0;
}

// What every particle file that is read back passes through is marked hot:
// the compiler keeps it together, so that after the system calls between
// two files fewer lines and pages of code come back into the caches.

[[gnu::hot]] bool ZqParticleTable::Iterator::Next() {
  // The walk goes over the name order as it stood when it began; a particle
  // inserted meanwhile is met by the next walk.
  if (position == 0) removalsAtStart = table.removalCount;
  const std::vector<WalkEntry>& order = position == 0 ? table.NameOrder() : table.nameOrder;
  const std::size_t entries = order.size();
  if (position <= entries) ++position;
  // A removal leaves entries of the walk's order behind that may be freed.
  if (removalsAtStart != table.removalCount) return false;
  // Particles lie in memory in the order they were inserted, not in name
  // order, and what a step of the walk reads of a particle is a chain:
  // particle, decay table, its list of channels, the channels (a walk reads
  // no daughters). Each step asks for the next link of the chain of the
  // particles a few steps ahead, so that a walk whose steps make system
  // calls, as the retriever's do, finds each particle's chain in the caches
  // when it gets there. The first link of a large catalogue's particles
  // lies in a page of its own for nearly every particle, whose translation
  // the request waits for; it is asked for a block of particles at once, so
  // that those waits overlap instead of each falling before a step's system
  // calls.
  constexpr std::size_t firstLinkBlock = 16;
  constexpr std::size_t firstLink = ZqParticleTable::readAheadStages;
  const std::size_t current = position - 1;
  if (current % firstLinkBlock == 0) {
    const std::size_t from = current == 0 ? 1 : current + firstLink;
    const std::size_t to = std::min(entries, current + firstLink + firstLinkBlock);
    for (std::size_t ahead = from; ahead < to; ++ahead) {
      ZqParticleTable::ReadAhead(order[ahead], firstLink, ReadAheadOf::walkedParticle);
    }
  }
  for (std::size_t stage = 2; stage < firstLink; ++stage) {
    if (current + stage < entries) {
      ZqParticleTable::ReadAhead(order[current + stage], stage, ReadAheadOf::walkedParticle);
    }
  }
  return position <= entries;
}

[[gnu::hot]] ZqParticleDefinition* ZqParticleTable::Iterator::Value() const {
  // A walk that outlives a removal sees no entry rather than a freed one.
  if (position == 0 || position > table.nameOrder.size() ||
      removalsAtStart != table.removalCount) {
    return nullptr;
  }
  return table.nameOrder[position - 1].definition;
}

std::span<const ZqParticleTable::WalkEntry> ZqParticleTable::Iterator::NextEntries(
    std::size_t count) {
  if (position == 0) removalsAtStart = table.removalCount;
  const std::vector<WalkEntry>& order = position == 0 ? table.NameOrder() : table.nameOrder;
  const std::size_t entries = order.size();
  // The first entry to give is the one after the current one.
  const std::size_t first = position;
  if (first >= entries || removalsAtStart != table.removalCount) {
    position = entries + 1;
    return {};
  }
  const std::size_t given = std::min(count, entries - first);
  position = first + given;
  return {order.data() + first, given};
}

ZqParticleTable::ZqParticleTable() = default;

ZqParticleTable::~ZqParticleTable() = default;

ZqParticleTable* ZqParticleTable::GetParticleTable() {
  static ZqParticleTable table;
  return &table;
}

const std::vector<ZqParticleTable::WalkEntry>& ZqParticleTable::NameOrder() {
  if (nameOrderStale) {
    nameOrder.clear();
    nameOrder.reserve(particleCount);
    for (const auto& particle : insertionOrder) {
      if (!particle) continue;
      ZqParticleDefinition* definition = particle.get();
      nameOrder.push_back({definition, definition->propertyRecord, definition->typeWord});
    }
    std::sort(nameOrder.begin(), nameOrder.end(), [](const WalkEntry& a, const WalkEntry& b) {
      return a.definition->GetParticleName() < b.definition->GetParticleName();
    });
    nameOrderStale = false;
  }
  return nameOrder;
}

ZqParticleDefinition* ZqParticleTable::Insert(ZqParticleProperties properties) {
  // Everything that can fail is done before the catalogue changes: room in
  // the tables, the definition, its encoding; then its record, undone again
  // should it fail.
  if (ZqLinearProbing::IsFull(byName, particleCount)) ZqLinearProbing::Reserve(byName, particleCount + 1);
  if (ZqLinearProbing::IsFull(byEncoding, encodingCount)) {
    ZqLinearProbing::Reserve(byEncoding, encodingCount + 1);
  }
  const std::uint64_t hash = ZqWordHash::Of(properties.name);
  const std::size_t slot = LocateName(properties.name, hash);
  if (byName[slot].definition) return nullptr;
  if (insertionOrder.size() == insertionOrder.capacity()) {
    insertionOrder.reserve(std::max<std::size_t>(64, 2 * insertionOrder.size()));
  }
  auto owned = std::make_unique<ZqParticleDefinition>(std::move(properties));
  ZqParticleDefinition* definition = owned.get();
  AddToEncoding(definition);
  try {
    ZqParticlePropertyTable::GetParticlePropertyTable()->Adopt(definition);
  } catch (...) {
    RemoveFromEncoding(definition);
    throw;
  }
  byName[slot] = {hash, definition};
  ++particleCount;
  definition->insertionSlot = insertionOrder.size();
  insertionOrder.push_back(std::move(owned));
  nameOrderStale = true;
  return definition;
}

void ZqParticleTable::ReadAheadInsertion(std::string_view name, int encoding) const {
  if (byName.empty() || byEncoding.empty()) return;
  __builtin_prefetch(&byName[ZqWordHash::Of(name) & (byName.size() - 1)]);
  __builtin_prefetch(&byEncoding[HashOf(encoding) & (byEncoding.size() - 1)]);
}

void ZqParticleTable::Reserve(std::size_t count) {
  ZqLinearProbing::Reserve(byName, count);
  ZqLinearProbing::Reserve(byEncoding, count);
  insertionOrder.reserve(count + insertionGaps);
  ZqParticlePropertyTable::GetParticlePropertyTable()->Reserve(count);
}

bool ZqParticleTable::Remove(const ZqString& name) {
  if (particleCount == 0) return false;
  const std::size_t slot = LocateName(name, ZqWordHash::Of(name));
  ZqParticleDefinition* definition = byName[slot].definition;
  if (!definition) return false;
  RemoveFromEncoding(definition);
  std::unique_ptr<ZqParticleDefinition> owned = std::move(insertionOrder[definition->insertionSlot]);
  ++insertionGaps;
  ZqParticlePropertyTable* properties = ZqParticlePropertyTable::GetParticlePropertyTable();
  properties->Retire(definition);
  ZqLinearProbing::Erase(byName, slot);
  --particleCount;
  owned.reset();
  nameOrderStale = true;
  ++removalCount;
  properties->ReleaseUnheldRecords();
  return true;
}

void ZqParticleTable::RemoveAll() {
  ZqParticlePropertyTable* properties = ZqParticlePropertyTable::GetParticlePropertyTable();
  for (const auto& particle : insertionOrder) {
    if (particle) properties->Retire(particle.get());
  }
  for (NameSlot& slot : byName) slot = {};
  particleCount = 0;
  for (EncodingSlot& slot : byEncoding) slot = {};
  encodingCount = 0;
  nameOrder.clear();
  nameOrderStale = false;
  insertionOrder.clear();
  insertionGaps = 0;
  iterator.position = 0;
  ++removalCount;
  properties->ReleaseUnheldRecords();
}

std::size_t ZqParticleTable::LocateName(std::string_view name, std::uint64_t hash) const {
  return ZqLinearProbing::Locate(byName, hash, [&](const NameSlot& slot) {
    return slot.hash == hash && ZqWordHash::Same(slot.definition->GetParticleName(), name);
  });
}

std::size_t ZqParticleTable::LocateEncoding(int encoding) const {
  return ZqLinearProbing::Locate(byEncoding, HashOf(encoding),
                                 [&](const EncodingSlot& slot) { return slot.encoding == encoding; });
}

void ZqParticleTable::AddToEncoding(ZqParticleDefinition* definition) {
  EncodingSlot& slot = byEncoding[LocateEncoding(definition->GetPDGEncoding())];
  definition->nextOfEncoding = nullptr;
  if (slot.Free()) {
    slot = {definition->GetPDGEncoding(), definition};
    ++encodingCount;
    definition->previousOfEncoding = definition;
    return;
  }
  ZqParticleDefinition* head = slot.first;
  ZqParticleDefinition* last = head->previousOfEncoding;
  last->nextOfEncoding = definition;
  definition->previousOfEncoding = last;
  head->previousOfEncoding = definition;
}

void ZqParticleTable::RemoveFromEncoding(ZqParticleDefinition* definition) {
  if (encodingCount == 0) return;
  const std::size_t at = LocateEncoding(definition->GetPDGEncoding());
  EncodingSlot& slot = byEncoding[at];
  if (slot.Free()) return;
  ZqParticleDefinition* head = slot.first;
  ZqParticleDefinition* next = definition->nextOfEncoding;
  if (definition == head) {
    if (next == nullptr) {
      ZqLinearProbing::Erase(byEncoding, at);
      --encodingCount;
    } else {
      next->previousOfEncoding = definition->previousOfEncoding;
      slot.first = next;
    }
    return;
  }
  definition->previousOfEncoding->nextOfEncoding = next;
  (next ? next : head)->previousOfEncoding = definition->previousOfEncoding;
}

ZqParticleDefinition* ZqParticleTable::FindParticle(const ZqString& name) const {
  if (particleCount == 0) return nullptr;
  return byName[LocateName(name, ZqWordHash::Of(name))].definition;
}

ZqParticleDefinition* ZqParticleTable::FindParticle(int encoding) const {
  if (encodingCount == 0) return nullptr;
  return byEncoding[LocateEncoding(encoding)].first;
}

void ZqParticleTable::FindParticles(const ZqParticlePropertyData* const* records,
                                    std::size_t count,
                                    const ZqParticleDefinition** particles) const {
  // Records are listed in the order of a walk, but records and particles lie
  // in memory in the order of their insertion: the records and particles a
  // few places ahead are asked for before they are read.
  constexpr std::size_t lookAhead = 8;
  for (std::size_t i = 0; i < count && i < lookAhead; ++i) {
    Prefetch(records[i], sizeof(ZqParticlePropertyData));
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (i + lookAhead < count) Prefetch(records[i + lookAhead], sizeof(ZqParticlePropertyData));
    if (i + lookAhead / 2 < count) {
      if (const ZqParticleDefinition* ahead = records[i + lookAhead / 2]->owner.particle) {
        Prefetch(ahead, sizeof(ZqParticleDefinition));
      }
    }
    const ZqParticlePropertyData& record = *records[i];
    // The record's own particle is the particle of its name unless the
    // record has been given another name since.
    const ZqParticleDefinition* own = record.owner.particle;
    particles[i] = own && own->GetParticleName() == record.GetParticleName()
                       ? own
                       : FindParticle(record.GetParticleName());
  }
  // Then what describing them reads, one link of the chain at a time for all
  // of them, so that the memory reads of a link overlap.
  for (std::size_t stage = readAheadStages; stage >= 1; --stage) {
    for (std::size_t i = 0; i < count; ++i) {
      if (!particles[i]) continue;
      ReadAhead({const_cast<ZqParticleDefinition*>(particles[i]), nullptr, nullptr}, stage,
                ReadAheadOf::wholeParticle);
    }
  }
}

[[gnu::hot]] void ZqParticleTable::ReadAhead(const WalkEntry& entry, std::size_t stage,
                                             ReadAheadOf what) {
  const ZqParticleDefinition* particle = entry.definition;
  if (stage == readAheadStages) {
    // A walk reads the particle's name, record and decay table, which its
    // first two cache lines hold; a description reads every property.
    Prefetch(particle, what == ReadAheadOf::wholeParticle ? sizeof(ZqParticleDefinition)
                                                          : 2 * cacheLine);
    if (entry.record) Prefetch(entry.record, sizeof(ZqParticlePropertyData));
    return;
  }
  if (stage == readAheadStages - 1) {
    // A name too long to be kept inside its string lies elsewhere; a short
    // one is in the lines asked for already.
    __builtin_prefetch(particle->GetParticleName().data());
    if (entry.record) __builtin_prefetch(entry.record->GetParticleName().data());
  }
  const ZqDecayTable* table = particle->decayTable.get();
  if (!table) return;
  switch (stage) {
    case 4:
      Prefetch(table, sizeof(ZqDecayTable));
      break;
    case 3:
      if (!table->channels.empty()) {
        Prefetch(table->channels.data(), table->channels.size() * sizeof(table->channels[0]));
      }
      break;
    case 2:
      for (const auto& channel : table->channels) Prefetch(channel.get(), sizeof(ZqVDecayChannel));
      break;
    default:
      // The daughters' particles and names are shared by many channels and
      // mostly in the caches already.
      for (const auto& channel : table->channels) {
        if (channel->daughterCount > 0) {
          Prefetch(channel->daughters,
                   static_cast<std::size_t>(channel->daughterCount) * sizeof(channel->daughters[0]));
        }
      }
      break;
  }
}

const ZqString* ZqParticleTable::GetTypeIdentity(std::string_view type) const {
  return ZqNamePool::Shared().Find(type);
}

ZqParticleDefinition* ZqParticleTable::GetParticleInInsertionOrder(std::size_t index) {
  if (insertionGaps != 0) CloseInsertionGaps();
  return index < insertionOrder.size() ? insertionOrder[index].get() : nullptr;
}

void ZqParticleTable::CloseInsertionGaps() {
  std::erase(insertionOrder, nullptr);
  for (std::size_t slot = 0; slot < insertionOrder.size(); ++slot) {
    insertionOrder[slot]->insertionSlot = slot;
  }
  insertionGaps = 0;
}

bool ZqParticleTable::Contains(const ZqParticleDefinition* definition) const {
  return definition && FindParticle(definition->GetParticleName()) == definition;
}
