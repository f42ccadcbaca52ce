/*
 * Turns a particle definition into the lines of its text file, and the words of such a file back
 * into values. Write and the two readers must keep the same word order and unit factors: what
 * Write divides by a constant, ReadValues multiplies by it. The readers change no record and
 * return a whole group or nothing, so a caller can compare the quantum numbers with
 * QuantumNumbersOf before it applies any value.
 */
#include "ZqTextPropertyFileLayout.hh"

#include <cmath>
#include <cstddef>

#include "ZqDaughterName.hh"
#include "ZqDecayTable.hh"
#include "ZqLineWriter.hh"
#include "ZqParticleDefinition.hh"
#include "ZqParticlePropertyData.hh"
#include "ZqPropertyFileText.hh"
#include "ZqVDecayChannel.hh"

namespace {

// The toolkit's units per unit of the file.
constexpr double mevPerGeV = 1000.0;
// A lifetime of 2.6 ns is written as 2.6e-9 and multiplied by 1e9 when read.
constexpr double nanosecondsPerSecond = 1e9;

// The daughter count stands before the names because the retriever compares it with the channel's
// own count before it sets the ratio.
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
  // A mass of 938.272 MeV goes out as 0.938272; the charge has no factor in either direction.
  out << particle.GetMass() / mevPerGeV << ' ' << particle.GetWidth() / mevPerGeV << ' '
      << particle.GetCharge();
  out.EndLine();
  out << particle.GetLifetime() / nanosecondsPerSecond;
  out.EndLine();
  const ZqDecayTable* decayTable = particle.GetDecayTable();
  // Without a decay table the file ends after the lifetime.
  if (!decayTable) return;
  for (int index = 0; index < decayTable->GetChannelCount(); ++index) {
    if (ZqVDecayChannel* channel = decayTable->GetDecayChannel(index)) WriteChannel(out, *channel);
  }
}

std::optional<ZqTextPropertyFileLayout::QuantumNumbers>
ZqTextPropertyFileLayout::ReadQuantumNumbers(const ZqPropertyFileText& file) {
  using Word = ZqPropertyFileText::HeaderWord;
  const std::optional<int> doubledIsospin = file.Integer(Word::isospin);
  const std::optional<int> doubledSpin = file.Integer(Word::spin);
  const std::optional<int> parity = file.Integer(Word::parity);
  const std::optional<int> cParity = file.Integer(Word::cParity);
  if (!doubledIsospin || !doubledSpin || !parity || !cParity) return std::nullopt;
  return QuantumNumbers{*doubledIsospin, *doubledSpin, *parity, *cParity};
}

std::optional<ZqTextPropertyFileLayout::Values> ZqTextPropertyFileLayout::ReadValues(
    const ZqPropertyFileText& file) {
  using Word = ZqPropertyFileText::HeaderWord;
  const std::optional<double> mass = file.Real(Word::mass);
  const std::optional<double> width = file.Real(Word::width);
  const std::optional<double> charge = file.Real(Word::charge);
  const std::optional<double> lifetime = file.Real(Word::lifetime);
  if (!mass || !width || !charge || !lifetime) return std::nullopt;
  // A value that overflows in the conversion to the toolkit's units is as
  // unreadable as one whose reading overflows: only "inf" gives an infinity.
  const double values[] = {*mass * mevPerGeV, *width * mevPerGeV, *lifetime * nanosecondsPerSecond};
  const double read[] = {*mass, *width, *lifetime};
  // A mass of 1e306 is finite, but times 1000 it becomes infinite, so the whole group is refused;
  // a NaN passes this check.
  for (std::size_t i = 0; i < 3; ++i) {
    if (std::isinf(values[i]) && !std::isinf(read[i])) return std::nullopt;
  }
  // The charge is not in the converted array, so index 2 is the lifetime.
  return Values{values[0], values[1], *charge, values[2]};
}

ZqTextPropertyFileLayout::QuantumNumbers ZqTextPropertyFileLayout::QuantumNumbersOf(
    const ZqParticlePropertyData& record) {
  return {record.GetDoubledIsospin(), record.GetDoubledSpin(), record.GetParity(),
          record.GetCParity()};
}
