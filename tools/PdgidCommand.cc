/*
 * Explains PDG codes by the numbering scheme alone, without looking at the particle catalogue. The
 * words are first all converted to integers and decoded; a single unreadable word stops the
 * command before it prints a result. The decoded codes are then written in the order given, as a
 * line of text or a JSON object each. Codes that are readable but not valid are still printed, and
 * are counted afterwards to choose the exit status.
 */
#include <CLI/CLI.hpp>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Commands.hh"
#include "ToolMessages.hh"
#include "ZqNumberText.hh"
#include "ZqPDGCode.hh"

namespace ZqTool {

namespace {

// Wraps both outcomes in the same JSON type, which the conditional operator needs. A missing value
// becomes an explicit null, so the key is present for each code and a reader can tell "not given"
// from 0.
template <typename T>
nlohmann::ordered_json OrNull(const std::optional<T>& value) {
  return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

// The keys are those that physicists' own tools give a code's decoding, so
// that a script reads this output as it reads theirs.
nlohmann::ordered_json JsonObject(const ZqPDGCode& decoded) {
  // The ordered type keeps keys in the order of insertion, so the order of the statements here is
  // the order of the output.
  nlohmann::ordered_json object;
  object["code"] = decoded.Code();
  object["valid"] = decoded.IsValid();
  object["three_charge"] = OrNull(decoded.ThreeCharge());
  object["charge"] = OrNull(decoded.Charge());
  object["j_spin"] = OrNull(decoded.JSpin());
  object["s_spin"] = OrNull(decoded.SSpin());
  object["l_spin"] = OrNull(decoded.LSpin());
  object["A"] = OrNull(decoded.A());
  object["Z"] = OrNull(decoded.Z());
  for (int kind = 0; kind < ZqPDGCode::kindCount; ++kind) {
    // The key is "is_" followed by the library's word for the kind, so a kind added to the
    // enumeration below kindCount appears here by itself. Changing such a word changes the
    // output's keys.
    object["is_" + std::string(ZqPDGCode::KindWord(static_cast<ZqPDGCode::Kind>(kind)))] =
        decoded.Is(static_cast<ZqPDGCode::Kind>(kind));
  }
  // Indexed by the Flavour enumeration, so the order here must match it: a swapped pair would
  // compile and put answers under the wrong keys. A flavour added there needs a key here, or its
  // entry would be a null pointer.
  static const char* const flavourKeys[ZqPDGCode::flavourCount] = {
      "has_down", "has_up", "has_strange", "has_charm", "has_bottom", "has_top"};
  for (int flavour = 0; flavour < ZqPDGCode::flavourCount; ++flavour) {
    object[flavourKeys[flavour]] = decoded.Has(static_cast<ZqPDGCode::Flavour>(flavour));
  }
  object["has_fundamental_anti"] = decoded.HasFundamentalAnti();
  return object;
}

void AddOptions(CLI::App& command, ToolArguments& arguments) {
  // The words are kept as strings so that Run can name each bad one in its own message.
  command.add_option("CODE", arguments.codes, "PDG codes, whole numbers")->required();
  AddTextOrJsonFormat(command, arguments.format);
}

int Run(const ToolArguments& arguments) {
  std::vector<ZqPDGCode> decoded;
  // Reading goes on after a bad word, so that one run reports them all.
  bool readable = true;
  for (const std::string& word : arguments.codes) {
    const std::optional<int> code = ZqNumberText::ReadInteger(word);
    if (!code) {
      Error("'" + word + "' is not a whole number of the range of a PDG code");
      readable = false;
      continue;
    }
    decoded.emplace_back(*code);
  }
  // Leaving before any output keeps standard output free of a partial list or a JSON array that is
  // never closed.
  if (!readable) return usageError;
  if (arguments.format == "json") {
    std::cout << '[';
    // The first object follows a bare line feed and later ones a comma and line feed, so no comma
    // trails the last. Two codes give "[", the first object with its comma, the second object, and
    // "]", each on its own line.
    const char* separator = "\n";
    for (const ZqPDGCode& each : decoded) {
      std::cout << separator << JsonObject(each).dump();
      separator = ",\n";
    }
    std::cout << "\n]\n";
  } else {
    for (const ZqPDGCode& each : decoded) std::cout << each.Description() << '\n';
  }
  std::cout << std::flush;
  std::size_t invalid = 0;
  for (const ZqPDGCode& each : decoded) invalid += each.IsValid() ? 0 : 1;
  if (invalid > 0) {
    // The remark comes after the flushed results and does not go into them, so JSON output stays
    // parseable.
    Note(std::to_string(invalid) + (invalid == 1 ? " code is" : " codes are") +
         " not valid in the numbering scheme");
  }
  // One invalid code among several is enough for the failure status, though its decoding was
  // printed.
  return invalid == 0 ? done : failed;
}

}  // namespace

const CommandDescriptor pdgidCommand{
    .name = "pdgid",
    .synopsis = "pdgid CODE... [--format text|json]",
    .summary = "what each PDG code says by the Monte Carlo particle numbering scheme",
    .description =
        "Decodes each CODE, a whole number, by the Monte Carlo particle numbering\n"
        "scheme of the Review of Particle Physics, and prints one line per code on\n"
        "standard output: whether the code is valid; its kinds (quark, SM quark,\n"
        "lepton, SM lepton, meson, baryon, hadron, diquark, nucleus, pentaquark, gauge\n"
        "boson or Higgs, SM gauge boson or Higgs, generator-specific, special particle,\n"
        "SUSY, R-hadron, Q-ball, dyon, technicolor, excited quark or lepton); the\n"
        "charge in units of the positron charge; the spin J, and S and L for a meson,\n"
        "where the code gives them; the quark content the code fixes (or the mixture it\n"
        "stands for, as for the K0S, or the flavours it holds); for a nucleus\n"
        "10LZZZAAAI, Z, A, the isomer level and the number of strange quarks; and its\n"
        "anti-particle. The catalogue is not consulted.\n"
        "\n"
        "json: one array with one object per code, one to a line, with the keys code,\n"
        "valid, three_charge (three times the charge), charge, j_spin (2J+1), s_spin\n"
        "(2S+1), l_spin (2L+1), A, Z (each a number, or null where the code does not\n"
        "give it), and the booleans is_quark, is_sm_quark, is_lepton, is_sm_lepton,\n"
        "is_meson, is_baryon, is_hadron, is_diquark, is_nucleus, is_pentaquark,\n"
        "is_gauge_boson_or_higgs, is_sm_gauge_boson_or_higgs, is_generator_specific,\n"
        "is_special_particle, is_SUSY, is_Rhadron, is_Qball, is_dyon, is_technicolor,\n"
        "is_excited_quark_or_lepton, has_down, has_up, has_strange, has_charm,\n"
        "has_bottom, has_top and has_fundamental_anti.\n",
    .exitStatuses =
        "0  every code decoded and valid\n"
        "1  a code that the scheme does not define (it is still decoded), or standard\n"
        "   output not written\n"
        "2  a usage error, such as a CODE that is not a whole number\n",
    .example = "zqpartutils pdgid 211 -211 1000922350 310    pi+, pi-, uranium-235, K0S\n",
    .addOptions = AddOptions,
    .run = Run,
};

}  // namespace ZqTool
