#ifndef ZQ_TEXT_PROPERTY_FILE_LAYOUT_HH
#define ZQ_TEXT_PROPERTY_FILE_LAYOUT_HH

#include <optional>

class ZqLineWriter;
class ZqParticleDefinition;
class ZqParticlePropertyData;
class ZqPropertyFileText;

// The text property file, the one place that says which line holds what and
// in which unit, for the reporter that writes it and the retriever that
// reads it back (ZqPropertyFileText takes a file that was read apart into
// its words):
//
//   (empty line)
//   name encoding
//   2I 2J P C
//   mass width charge        (GeV, GeV, positron charges)
//   lifetime                 (seconds)
//   ratio daughters kinematics daughter... (one line per decay channel)
//
// Words are separated by one blank when written and by any white space when
// read. Reading gives values in the toolkit's units (MeV, nanoseconds).
class ZqTextPropertyFileLayout {
 public:
  static constexpr const char* extension = ".txt";
  // Digits after the point of every floating value: eight significant.
  static constexpr int precision = 7;

  struct QuantumNumbers {
    int doubledIsospin, doubledSpin, parity, cParity;
    bool operator==(const QuantumNumbers&) const = default;
  };
  struct Values {
    double mass, width, charge, lifetime;
  };

  static void Write(ZqLineWriter& out, const ZqParticleDefinition& particle);

  // The parts of a file that was read; each gives none when a word of it is
  // missing or is not a number of its kind, or when a value overflows in
  // the conversion to the toolkit's units.
  static std::optional<QuantumNumbers> ReadQuantumNumbers(const ZqPropertyFileText& file);
  static std::optional<Values> ReadValues(const ZqPropertyFileText& file);

  static QuantumNumbers QuantumNumbersOf(const ZqParticlePropertyData& record);
};

#endif
