#include "ZqParticlePropertyData.hh"

#include <locale>
#include <sstream>

#include "ZqParticleDefinition.hh"
#include "Zqcout.hh"

void ZqParticlePropertyData::Reload(const ZqParticleDefinition& definition) {
  particleName = definition.GetParticleName();
  mass = definition.GetMass();
  width = definition.GetWidth();
  charge = definition.GetCharge();
  doubledSpin = definition.GetDoubledSpin();
  parity = definition.GetParity();
  cParity = definition.GetCParity();
  doubledIsospin = definition.GetDoubledIsospin();
  encoding = definition.GetPDGEncoding();
  antiEncoding = definition.GetAntiPDGEncoding();
  lifetime = definition.GetLifetime();
  massModified = widthModified = chargeModified = lifetimeModified = false;
}

void ZqParticlePropertyData::Print() const {
  // Three lines; the caller ends the last one. Formatted apart so that the
  // precision of Zqcout is left as the host set it, and in the classic
  // locale, since a new stream takes the global one: a host that sets a
  // locale of its own must get the same report as the files hold.
  std::ostringstream text;
  text.imbue(std::locale::classic());
  text.precision(10);
  text << "Particle " << particleName << "  PDG encoding " << encoding << "  anti-particle "
       << antiEncoding << '\n'
       << "  mass " << mass << " MeV" << (massModified ? " (modified)" : "") << "  width " << width
       << " MeV" << (widthModified ? " (modified)" : "") << "  charge " << charge << " e+"
       << (chargeModified ? " (modified)" : "") << "  lifetime " << lifetime << " ns"
       << (lifetimeModified ? " (modified)" : "") << '\n'
       << "  2I " << doubledIsospin << "  2J " << doubledSpin << "  P " << parity << "  C "
       << cParity;
  Zqcout << text.str();
}
