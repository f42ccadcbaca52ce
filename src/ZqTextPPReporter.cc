#include "ZqTextPPReporter.hh"

#include <fstream>
#include <ios>

#include "ZqDecayTable.hh"
#include "ZqLineWriter.hh"
#include "ZqParticleDefinition.hh"
#include "ZqParticleFiles.hh"
#include "ZqParticlePropertyData.hh"
#include "ZqParticleTable.hh"
#include "ZqVDecayChannel.hh"

namespace {

// Where the catalogue has not resolved a daughter, the name the channel was
// given still tells the reader of the file what the particle decays into.
const ZqString& DaughterName(ZqVDecayChannel& channel, int index) {
  const ZqParticleDefinition* daughter = channel.GetDaughter(index);
  return daughter ? daughter->GetParticleName() : channel.GetDaughterName(index);
}

void WriteChannel(ZqLineWriter& out, ZqVDecayChannel& channel) {
  out << channel.GetBR() << ' ' << channel.GetNumberOfDaughters() << ' '
      << channel.GetKinematicsName() << ' ';
  for (int index = 0; index < channel.GetNumberOfDaughters(); ++index) {
    out << DaughterName(channel, index) << ' ';
  }
  out.EndLine();
}

void WriteProperties(ZqLineWriter& out, const ZqParticleDefinition& definition) {
  out.EndLine();
  out << definition.GetParticleName() << ' ' << definition.GetPDGEncoding();
  out.EndLine();
  out << definition.GetDoubledIsospin() << ' ' << definition.GetDoubledSpin() << ' '
      << definition.GetParity() << ' ' << definition.GetCParity();
  out.EndLine();
  out << definition.GetMass() / 1000.0 << ' ' << definition.GetWidth() / 1000.0 << ' '
      << definition.GetCharge();
  out.EndLine();
  out << definition.GetLifetime() / 1e9;
  out.EndLine();
  const ZqDecayTable* decayTable = definition.GetDecayTable();
  if (!decayTable) return;
  for (int index = 0; index < decayTable->GetChannelCount(); ++index) {
    if (ZqVDecayChannel* channel = decayTable->GetDecayChannel(index)) WriteChannel(out, *channel);
  }
}

}  // namespace

ZqTextPPReporter::ZqTextPPReporter() = default;

ZqTextPPReporter::~ZqTextPPReporter() = default;

void ZqTextPPReporter::Print(const ZqString& option) {
  SparseOption(option);
  unwrittenFiles.clear();
  const ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  for (const ZqParticlePropertyData* record : recordList) {
    // A particle that has left the catalogue since it was listed has nothing
    // left to describe it; its file is not expected.
    if (const ZqParticleDefinition* definition =
            catalogue->FindParticle(record->GetParticleName())) {
      GeneratePropertyTable(definition);
    }
  }
}

void ZqTextPPReporter::SparseOption(const ZqString& option) {
  baseDirectory = ZqParticleFiles::BaseDirectory(option);
}

void ZqTextPPReporter::GeneratePropertyTable(const ZqParticleDefinition* definition) {
  if (!definition) return;
  const ZqString& name = definition->GetParticleName();
  const ZqString path = ZqParticleFiles::FilePath(baseDirectory, name, ".txt");
  if (!ZqParticleFiles::StaysInBaseDirectory(baseDirectory, name)) {
    unwrittenFiles.push_back(path);
    return;
  }
  ZqOpenForLines(file, path, streamBuffer);
  const ZqFileStreamCloser closeOnReturn(file);
  if (!file) {
    unwrittenFiles.push_back(path);
    return;
  }
  // The numbers are composed in the C conventions that the retriever reads
  // back, whatever global locale the host has set.
  ZqLineWriter lines(file, lineBuffer, 7);
  WriteProperties(lines, *definition);
  file.close();
  if (file.fail()) unwrittenFiles.push_back(path);
}
