#include "ZqTextPropertyFileLayout.hh"

#include "ZqDaughterName.hh"
#include "ZqDecayTable.hh"
#include "ZqLineWriter.hh"
#include "ZqParticleDefinition.hh"
#include "ZqParticlePropertyData.hh"
#include "ZqPropertyFileTokens.hh"
#include "ZqVDecayChannel.hh"

namespace {

// The toolkit's units per unit of the file.
constexpr double mevPerGeV = 1000.0;
constexpr double nanosecondsPerSecond = 1e9;

void WriteChannel(ZqLineWriter& out, ZqVDecayChannel& channel) {
  const int daughters = channel.GetNumberOfDaughters();
  out << channel.GetBR() << ' ' << daughters << ' ' << channel.GetKinematicsName() << ' ';
  for (int index = 0; index < daughters; ++index) out << ZqDaughterName(channel, index) << ' ';
  out.EndLine();
}

}  // namespace

void ZqTextPropertyFileLayout::Write(ZqLineWriter& out, const ZqParticleDefinition& particle) {
  out.EndLine();
  out << particle.GetParticleName() << ' ' << particle.GetPDGEncoding();
  out.EndLine();
  out << particle.GetDoubledIsospin() << ' ' << particle.GetDoubledSpin() << ' '
      << particle.GetParity() << ' ' << particle.GetCParity();
  out.EndLine();
  out << particle.GetMass() / mevPerGeV << ' ' << particle.GetWidth() / mevPerGeV << ' '
      << particle.GetCharge();
  out.EndLine();
  out << particle.GetLifetime() / nanosecondsPerSecond;
  out.EndLine();
  const ZqDecayTable* decayTable = particle.GetDecayTable();
  if (!decayTable) return;
  for (int index = 0; index < decayTable->GetChannelCount(); ++index) {
    if (ZqVDecayChannel* channel = decayTable->GetDecayChannel(index)) WriteChannel(out, *channel);
  }
}

std::optional<ZqTextPropertyFileLayout::Identity> ZqTextPropertyFileLayout::ReadIdentity(
    ZqPropertyFileTokens& in) {
  const std::optional<std::string_view> name = in.ReadToken();
  if (!name) return std::nullopt;
  const std::optional<int> encoding = in.ReadInteger();
  if (!encoding) return std::nullopt;
  return Identity{*name, *encoding};
}

std::optional<ZqTextPropertyFileLayout::QuantumNumbers>
ZqTextPropertyFileLayout::ReadQuantumNumbers(ZqPropertyFileTokens& in) {
  int numbers[4] = {};
  for (int& number : numbers) {
    const std::optional<int> read = in.ReadInteger();
    if (!read) return std::nullopt;
    number = *read;
  }
  return QuantumNumbers{numbers[0], numbers[1], numbers[2], numbers[3]};
}

std::optional<ZqTextPropertyFileLayout::Values> ZqTextPropertyFileLayout::ReadValues(
    ZqPropertyFileTokens& in) {
  double values[4] = {};
  for (double& value : values) {
    const std::optional<double> read = in.ReadReal();
    if (!read) return std::nullopt;
    value = *read;
  }
  return Values{values[0] * mevPerGeV, values[1] * mevPerGeV, values[2],
                values[3] * nanosecondsPerSecond};
}

std::optional<ZqTextPropertyFileLayout::Channel> ZqTextPropertyFileLayout::ReadChannel(
    ZqPropertyFileTokens& in) {
  const std::optional<double> ratio = in.ReadReal();
  if (!ratio) return std::nullopt;
  const std::optional<int> daughters = in.ReadInteger();
  if (!daughters) return std::nullopt;
  in.SkipLine();
  return Channel{*ratio, *daughters};
}

ZqTextPropertyFileLayout::QuantumNumbers ZqTextPropertyFileLayout::QuantumNumbersOf(
    const ZqParticlePropertyData& record) {
  return {record.GetDoubledIsospin(), record.GetDoubledSpin(), record.GetParity(),
          record.GetCParity()};
}
