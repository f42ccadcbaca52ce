#include "CatalogueSnapshot.hh"

#include "ZqDecayTable.hh"
#include "ZqParticleDefinition.hh"
#include "ZqParticleTable.hh"
#include "ZqVDecayChannel.hh"

namespace ZqTool {

std::vector<ParticleSnapshot> TakeSnapshot() {
  ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  const ZqCatalogueMarks& marks = ZqCatalogueMarks::GetMarks();
  std::vector<ParticleSnapshot> snapshot;
  snapshot.reserve(catalogue->Size());
  for (std::size_t index = 0;
       const ZqParticleDefinition* particle = catalogue->GetParticleInInsertionOrder(index);
       ++index) {
    ParticleSnapshot& taken = snapshot.emplace_back();
    taken.properties = particle->GetProperties();
    taken.marks = marks.Of(particle->GetParticleName());
    taken.marks.unknown = marks.UnknownValues(*particle);
    const ZqDecayTable* table = particle->GetDecayTable();
    for (int i = 0; table != nullptr && i < table->GetChannelCount(); ++i) {
      const ZqVDecayChannel* channel = table->GetDecayChannel(i);
      ChannelSnapshot& each = taken.channels.emplace_back();
      each.kinematics = channel->GetKinematicsName();
      each.ratio = channel->GetBR();
      for (int d = 0; d < channel->GetNumberOfDaughters(); ++d) {
        each.daughters.emplace_back(channel->GetDaughterName(d));
      }
    }
  }
  return snapshot;
}

}  // namespace ZqTool
