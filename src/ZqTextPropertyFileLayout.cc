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

// What every particle file that is read back passes through is marked hot:
// the compiler keeps it together, so that after the system calls between
// two files fewer lines and pages of code come back into the caches.

[[gnu::hot]] std::optional<ZqTextPropertyFileLayout::Identity>
ZqTextPropertyFileLayout::ReadIdentity(ZqPropertyFileTokens& in) {
  const std::optional<std::string_view> name = in.ReadToken();
  int encoding = 0;
  if (!name || !in.ReadInteger(encoding)) return std::nullopt;
  return Identity{*name, encoding};
}

// Each number is read into a variable of its own: numbers stored one by one
// into an array and then read back as a whole would wait for the stores.
[[gnu::hot]] std::optional<ZqTextPropertyFileLayout::QuantumNumbers>
ZqTextPropertyFileLayout::ReadQuantumNumbers(ZqPropertyFileTokens& in) {
  int doubledIsospin = 0, doubledSpin = 0, parity = 0, cParity = 0;
  if (!in.ReadInteger(doubledIsospin) || !in.ReadInteger(doubledSpin) ||
      !in.ReadInteger(parity) || !in.ReadInteger(cParity)) {
    return std::nullopt;
  }
  return QuantumNumbers{doubledIsospin, doubledSpin, parity, cParity};
}

[[gnu::hot]] std::optional<ZqTextPropertyFileLayout::Values> ZqTextPropertyFileLayout::ReadValues(
    ZqPropertyFileTokens& in) {
  double mass = 0, width = 0, charge = 0, lifetime = 0;
  if (!in.ReadReal(mass) || !in.ReadReal(width) || !in.ReadReal(charge) ||
      !in.ReadReal(lifetime)) {
    return std::nullopt;
  }
  return Values{mass * mevPerGeV, width * mevPerGeV, charge, lifetime * nanosecondsPerSecond};
}

[[gnu::hot]] std::optional<ZqTextPropertyFileLayout::Channel> ZqTextPropertyFileLayout::ReadChannel(
    ZqPropertyFileTokens& in) {
  double ratio = 0;
  int daughters = 0;
  if (!in.ReadReal(ratio) || !in.ReadInteger(daughters)) return std::nullopt;
  in.SkipLine();
  return Channel{ratio, daughters};
}

ZqTextPropertyFileLayout::QuantumNumbers ZqTextPropertyFileLayout::QuantumNumbersOf(
    const ZqParticlePropertyData& record) {
  return {record.GetDoubledIsospin(), record.GetDoubledSpin(), record.GetParity(),
          record.GetCParity()};
}
