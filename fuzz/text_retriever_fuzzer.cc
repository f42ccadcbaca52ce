// The text retriever, reading one particle's property file made of arbitrary
// bytes. The particle is the one that the file's first word names, else pi+.
// When the retriever refuses the file, the catalogue and every decay channel
// are exactly as before and one message says why; when it accepts the file,
// every value that changed is one that the file itself spells, at the place
// where the file format puts it.

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ZqDecayChannel.hh"
#include "ZqDecayTable.hh"
#include "ZqFuzzSupport.hh"
#include "ZqParticleDefinition.hh"
#include "ZqParticleFiles.hh"
#include "ZqParticlePropertyTable.hh"
#include "ZqParticleTable.hh"
#include "ZqTextPPRetriever.hh"

namespace {

const zqfuzz::ScratchDirectory& Scratch() {
  static const zqfuzz::ScratchDirectory scratch;
  return scratch;
}

ZqParticleTable* Catalogue() { return ZqParticleTable::GetParticleTable(); }

void AddChannel(ZqParticleDefinition* parent, const char* kinematics, double ratio,
                std::vector<ZqString> daughters) {
  if (parent->GetDecayTable() == nullptr) parent->SetDecayTable(std::make_unique<ZqDecayTable>());
  parent->GetDecayTable()->Insert(
      std::make_unique<ZqDecayChannel>(kinematics, ratio, std::move(daughters)));
}

// Particles that cover the shapes a file can meet: several channels with
// different daughter counts, the "J/psi" file name, a channel without
// daughters, no decay table, an empty decay table, and a NaN width.
void FillCatalogue() {
  ZqParticleDefinition* piPlus =
      Catalogue()->Insert({.name = "pi+", .encoding = 211, .type = "meson", .mass = 139.57039,
                           .width = 2.5284e-14, .charge = +1, .doubledIsospin = 2,
                           .parity = -1, .lifetime = 26.033, .antiEncoding = -211});
  AddChannel(piPlus, "phase_space", 0.999877, {"mu+", "nu_mu"});
  AddChannel(piPlus, "phase_space", 1.23e-4, {"e+", "nu_e"});
  AddChannel(piPlus, "three_body", 0.0, {"pi0", "e+", "nu_e"});

  ZqParticleDefinition* jpsi =
      Catalogue()->Insert({.name = "J/psi", .encoding = 443, .type = "meson", .mass = 3096.9,
                           .width = 0.0926, .doubledSpin = 2, .doubledIsospin = 0, .parity = -1,
                           .cParity = -1, .lifetime = 7.1e-12});
  AddChannel(jpsi, "phase_space", 0.0597, {"e+", "e-"});
  AddChannel(jpsi, "unknown", 0.5, {});

  Catalogue()->Insert({.name = "proton", .encoding = 2212, .type = "baryon", .mass = 938.272088,
                       .charge = +1, .doubledSpin = 1, .doubledIsospin = 1, .parity = +1,
                       .stable = true, .antiEncoding = -2212});

  ZqParticleDefinition* eta =
      Catalogue()->Insert({.name = "eta", .encoding = 221, .type = "meson", .mass = 547.862,
                           .width = std::numeric_limits<double>::quiet_NaN(),
                           .doubledIsospin = 0, .parity = -1, .cParity = +1});
  eta->SetDecayTable(std::make_unique<ZqDecayTable>());
}

// Everything of a particle that the retriever may or may not touch.
struct Snapshot {
  ZqParticleProperties properties;
  std::vector<double> ratios;

  explicit Snapshot(const ZqParticleDefinition& definition)
      : properties(definition.GetProperties()) {
    if (const ZqDecayTable* table = definition.GetDecayTable()) {
      for (int i = 0; i < table->GetChannelCount(); ++i) {
        ratios.push_back(table->GetDecayChannel(i)->GetBR());
      }
    }
  }

  void Restore(ZqParticleDefinition& definition) const {
    definition.SetMass(properties.mass);
    definition.SetWidth(properties.width);
    definition.SetCharge(properties.charge);
    definition.SetLifetime(properties.lifetime);
    for (std::size_t i = 0; i < ratios.size(); ++i) {
      definition.GetDecayTable()->GetDecayChannel(static_cast<int>(i))->SetBR(ratios[i]);
    }
  }
};

std::vector<ZqParticleDefinition*> AllParticles() {
  std::vector<ZqParticleDefinition*> particles;
  for (const char* name : {"pi+", "J/psi", "proton", "eta"}) {
    particles.push_back(Catalogue()->FindParticle(ZqString(name)));
  }
  return particles;
}

const std::vector<Snapshot>& Originals() {
  static const std::vector<Snapshot> originals = [] {
    std::vector<Snapshot> snapshots;
    for (const ZqParticleDefinition* particle : AllParticles()) snapshots.emplace_back(*particle);
    return snapshots;
  }();
  return originals;
}

bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string current;
  for (const char c : text) {
    if (!IsWhiteSpace(c)) {
      current += c;
    } else if (!current.empty()) {
      words.push_back(current);
      current.clear();
    }
  }
  if (!current.empty()) words.push_back(current);
  return words;
}

// The value that a whole word spells as strtod reads it; false for a word
// that is not a number as a whole.
bool Spells(const std::string& word, double& value) {
  if (word.find('\0') != std::string::npos) return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtod(word.c_str(), &end);
  return end != word.c_str() && *end == '\0';
}

// A changed value must be the word at its place in the file, converted to
// the catalogue's unit the way the retriever converts it.
void CheckSpelled(double changed, const std::vector<std::string>& words, std::size_t place,
                  double factor) {
  double read = 0.0;
  ZQ_FUZZ_CHECK(place < words.size() && Spells(words[place], read));
  ZQ_FUZZ_CHECK(zqfuzz::SameValue(changed, read * factor));
}

// The branching ratios sit on the lines after the lifetime; a changed ratio
// must be a number that one of those words spells.
void CheckRatioSpelled(double changed, const std::vector<std::string>& words) {
  for (std::size_t i = 10; i < words.size(); ++i) {
    double read = 0.0;
    if (Spells(words[i], read) && zqfuzz::SameValue(changed, read)) return;
  }
  ZQ_FUZZ_CHECK(!"a changed branching ratio that the file does not spell");
}

void CheckMessage(const std::string& console, const ZqString& name) {
  const std::string prefix = "ZqTextPPRetriever::ModifyPropertyTable:   ";
  for (const char* what :
       {"particle name or encoding mismatch for ", "IJPC mismatch for ",
        "unreadable property values for "}) {
    if (console == prefix + what + name + "\n") return;
  }
  ZQ_FUZZ_CHECK(!"a refused file must give exactly one of the mismatch messages");
}

ZqParticleDefinition* ParticleOfFile(const std::vector<std::string>& words) {
  if (!words.empty()) {
    if (ZqParticleDefinition* named = Catalogue()->FindParticle(words.front())) return named;
  }
  return Catalogue()->FindParticle(ZqString("pi+"));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FillCatalogue();
  Originals();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> words = Words(text);
  ZqParticleDefinition* particle = ParticleOfFile(words);
  const std::filesystem::path file =
      ZqParticleFiles::FilePath(Scratch().option(), particle->GetParticleName(), ".txt");
  zqfuzz::WriteBytes(file, data, size);

  const std::vector<ZqParticleDefinition*> particles = AllParticles();
  const std::vector<Snapshot>& originals = Originals();

  zqfuzz::ConsoleCapture console;
  bool accepted = false;
  {
    ZqTextPPRetriever retriever;
    retriever.SparseOption(Scratch().option());
    accepted = retriever.ModifyPropertyTable(particle);
  }
  const std::string messages = console.Take();

  if (accepted) {
    ZQ_FUZZ_CHECK(messages.empty());
    ZQ_FUZZ_CHECK(words.size() >= 10 && words[0] == particle->GetParticleName());
  } else {
    CheckMessage(messages, particle->GetParticleName());
  }

  for (std::size_t p = 0; p < particles.size(); ++p) {
    const Snapshot now(*particles[p]);
    const ZqParticleProperties& was = originals[p].properties;
    const ZqParticleProperties& is = now.properties;
    const bool mayChange = accepted && particles[p] == particle;

    // Nothing but the four values may ever move.
    ZQ_FUZZ_CHECK(is.name == was.name && is.encoding == was.encoding && is.type == was.type);
    ZQ_FUZZ_CHECK(is.doubledSpin == was.doubledSpin && is.doubledIsospin == was.doubledIsospin);
    ZQ_FUZZ_CHECK(is.parity == was.parity && is.cParity == was.cParity);
    ZQ_FUZZ_CHECK(zqfuzz::SameValue(is.magneticMoment, was.magneticMoment));
    ZQ_FUZZ_CHECK(now.ratios.size() == originals[p].ratios.size());

    const struct {
      double is, was;
      std::size_t place;
      double factor;
    } values[] = {{is.mass, was.mass, 6, 1000.0},
                  {is.width, was.width, 7, 1000.0},
                  {is.charge, was.charge, 8, 1.0},
                  {is.lifetime, was.lifetime, 9, 1e9}};
    for (const auto& value : values) {
      if (zqfuzz::SameValue(value.is, value.was)) continue;
      ZQ_FUZZ_CHECK(mayChange);
      CheckSpelled(value.is, words, value.place, value.factor);
    }
    for (std::size_t i = 0; i < now.ratios.size(); ++i) {
      if (zqfuzz::SameValue(now.ratios[i], originals[p].ratios[i])) continue;
      ZQ_FUZZ_CHECK(mayChange);
      CheckRatioSpelled(now.ratios[i], words);
    }
  }

  for (std::size_t p = 0; p < particles.size(); ++p) originals[p].Restore(*particles[p]);
  ZqParticlePropertyTable::GetParticlePropertyTable()->Clear();
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
  return 0;
}
