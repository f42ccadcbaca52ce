/*
 * Copies the catalogue into plain values, one entry per particle with its properties, marks and
 * decay channels, by walking the particles and then each one's decay table. A particle without a
 * table gets an empty channel list.
 */
#include "CatalogueSnapshot.hh"

#include "ZqCatalogueFile.hh"
#include "ZqDecayTable.hh"
#include "ZqParticleDefinition.hh"
#include "ZqVDecayChannel.hh"

namespace ZqTool {

std::vector<ParticleSnapshot> TakeSnapshot() {
  const ZqCatalogueMarks& marks = ZqCatalogueMarks::GetMarks();
  const std::vector<const ZqParticleDefinition*> particles = ZqCatalogueFile::Particles();
  std::vector<ParticleSnapshot> snapshot;
  snapshot.reserve(particles.size());
  for (const ZqParticleDefinition* particle : particles) {
    ParticleSnapshot& taken = snapshot.emplace_back();
    taken.properties = particle->GetProperties();
    taken.marks = marks.Of(particle->GetParticleName());
    // Has to follow the assignment of the marks, which would otherwise overwrite it: the unknown
    // values are worked out from the particle as it is now.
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
