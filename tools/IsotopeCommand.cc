/*
 * Looks up one nuclear level in a magnetic moment data file and prints its moment. The level is
 * named by Z, A and an optional energy, or by a single nuclear PDG code that Run first turns into
 * the same values. The data file is chosen and checked before the library table is built, as the
 * table reads it on construction. Bad input or an unusable file ends as a usage error, while a
 * level that the file does not hold ends as failed, after a list of the levels it does hold for
 * that isotope.
 */
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "Commands.hh"
#include "ElementSymbols.hh"
#include "InputFile.hh"
#include "MomentsDataFile.hh"
#include "ToolMessages.hh"
#include "ZqIsotopeMagneticMomentTable.hh"
#include "ZqIsotopeProperty.hh"
#include "ZqNumberText.hh"
#include "ZqPDGCode.hh"
#include "Zqcout.hh"

namespace ZqTool {

namespace {

// Z is the one required word because a PDG code stands alone in its place; Run takes an empty A as
// the sign of that form. The numbers are bound as text, which lets Z be an element symbol too.
void AddOptions(CLI::App& command, ToolArguments& arguments) {
  command.add_option("Z", arguments.atomicNumber, "atomic number")->required();
  command.add_option("A", arguments.atomicMass, "mass number (none after a nuclear PDG code)");
  command.add_option("E", arguments.energy, "excitation energy in MeV (default 0)");
  command.add_option("--data", arguments.dataPath, "magnetic moment data file")->type_name("FILE");
}

// A: a whole number of 1 or more.
std::optional<int> ReadMassNumber(const std::string& text) {
  const std::optional<int> value = ZqNumberText::ReadInteger(text);
  if (!value) {
    Error("A '" + text + "' is not a whole number");
  } else if (*value < 1) {
    // The number was read but is out of range, so none has to be returned explicitly here; after
    // the message above, value is already empty.
    Error("A " + text + " is below 1");
    return std::nullopt;
  }
  return value;
}

// Z: a whole number of 0 or more (0 is the neutron), or an element symbol as
// the data file writes it.
std::optional<int> ReadAtomicNumber(const std::string& text) {
  // Symbols are tried first, and a word that is none falls through to the number reader.
  if (const std::optional<int> fromSymbol = AtomicNumberOfSymbol(text)) return fromSymbol;
  const std::optional<int> value = ZqNumberText::ReadInteger(text);
  if (!value) {
    // A symbol in the wrong letter case is refused, but the right spelling is offered.
    const std::string other = SymbolInOtherCase(text);
    Error("Z '" + text + "' is neither a whole number nor an element symbol" +
          (other.empty() ? std::string() : "; did you mean '" + other + "'?"));
  } else if (*value < 0) {
    Error("Z " + text + " is below 0");
    return std::nullopt;
  }
  return value;
}

// The stored moment is in the library's internal units; dividing by the nuclear magneton gives the
// plain number that is printed.
std::string InNuclearMagnetons(const ZqIsotopeProperty& level) {
  return FormatReal(level.GetMagneticMoment() / ZqIsotopeMagneticMomentTable::nuclearMagneton,
                    "%.10g");
}

// A record that a data line gave from a readable atomic and mass number; a
// line that is not data at all gives zeros.
bool IsReadLevel(const ZqIsotopeProperty& level) {
  return level.GetAtomicNumber() >= 1 && level.GetAtomicMass() >= 1;
}

// After a miss: the levels the file does hold for Z and A, the first few
// unless --verbose 2 asks for all.
void TellLevelsOf(int atomicNumber, int atomicMass, const ZqIsotopeMagneticMomentTable& table,
                  const std::string& file, int verbose) {
  constexpr std::size_t shownLevels = 8;
  std::vector<const ZqIsotopeProperty*> levels;
  // Collects the matching levels before writing anything, because the text about those left out
  // needs their total.
  for (const ZqIsotopeProperty* level : table.GetRecordList()) {
    if (level->GetAtomicNumber() == atomicNumber && level->GetAtomicMass() == atomicMass) {
      levels.push_back(level);
    }
  }
  const std::string isotope =
      "Z = " + std::to_string(atomicNumber) + ", A = " + std::to_string(atomicMass);
  if (levels.empty()) {
    Error(file + " holds no level of " + isotope);
    return;
  }
  std::string listed;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    // With 11 levels and a low verbosity, eight are listed and the text ends in "and 3 more";
    // exactly eight are listed in full, since the loop ends before i reaches 8.
    if (i == shownLevels && verbose < 2) {
      listed += " and " + std::to_string(levels.size() - i) + " more (--verbose 2 lists them all)";
      break;
    }
    // A moment that could not be read is described in words, so that no made-up number is shown
    // for it.
    listed += (i == 0 ? "" : ", ") + FormatReal(levels[i]->GetEnergy(), "%.10g") + " MeV (" +
              (table.IsMomentRead(levels[i]) ? InNuclearMagnetons(*levels[i]) + " nuclear magnetons"
                                             : std::string("moment unreadable")) +
              ")";
  }
  Error(file + " holds for " + isotope + ": " + listed +
        "; E matches a level within 0.1% of the level's energy");
}

// "Z = 92 (U), A = 235, excitation energy 0 MeV, 2J = 7"
std::string Describe(const ZqIsotopeProperty& level) {
  // A Z without a known symbol gives an empty view, and the brackets are then left out.
  const std::string_view symbol = ElementSymbol(level.GetAtomicNumber());
  return "Z = " + std::to_string(level.GetAtomicNumber()) +
         (symbol.empty() ? std::string() : " (" + std::string(symbol) + ")") +
         ", A = " + std::to_string(level.GetAtomicMass()) + ", excitation energy " +
         FormatReal(level.GetEnergy(), "%.10g") +
         " MeV, 2J = " + std::to_string(level.GetDoubledSpin());
}

// The nucleus that a PDG code 10LZZZAAAI names: Z, A and its isomer level;
// none, after saying why, for a word that is no such code.
struct NuclearCode {
  int atomicNumber, atomicMass, isomerLevel;
};

// Example: 1000922350 splits into Z 092, A 235 and isomer level 0. Each refusal reports its own
// reason, so the caller just returns the usage error.
std::optional<NuclearCode> ReadNuclearCode(const std::string& word) {
  const std::optional<int> code = ZqNumberText::ReadInteger(word);
  // Nuclear codes have ten digits; a shorter word is a Z without its A.
  if (!code || (*code > -1000000000 && *code < 1000000000)) {
    // A word such as Fe or 92 ends here, as Run calls this function whenever A is missing. The
    // usage text is taken from the command's own descriptor.
    Error("isotope: A is missing; usage: zqpartutils " + std::string(isotopeCommand.synopsis));
    Note("Run 'zqpartutils help isotope' for its usage.");
    return std::nullopt;
  }
  const ZqPDGCode decoded(*code);
  // Has to come before the values below are dereferenced: they are optional, and this test
  // establishes that the code is a nucleus.
  if (!decoded.Is(ZqPDGCode::nucleus)) {
    Error("'" + word + "' is not a nuclear PDG code 10LZZZAAAI of the numbering scheme");
    return std::nullopt;
  }
  // The sign is looked at first, so a negative code is reported as an anti-nucleus even if it also
  // holds strange quarks.
  if (*code < 0 || *decoded.StrangeQuarks() > 0) {
    Error("PDG code " + word + " is " + (*code < 0 ? "an anti-nucleus" : "a hypernucleus") +
          "; the data file holds the levels of nuclei of protons and neutrons");
    return std::nullopt;
  }
  return NuclearCode{*decoded.Z(), *decoded.A(), *decoded.IsomerLevel()};
}

// The energy of the isomer level-th excited level that the file holds for
// Z and A, the levels in order of energy; none when it holds fewer.
std::optional<double> IsomerEnergy(const ZqIsotopeMagneticMomentTable& table, int atomicNumber,
                                   int atomicMass, int isomerLevel) {
  // Energies of 0 are the ground state and are left out, so level 1 is the lowest excited one. For
  // energies 0, 0.1, 0.014 and 0.1 the list becomes 0.014, 0.1: level 2 gives 0.1 and level 3
  // gives none.
  std::vector<double> energies;
  for (const ZqIsotopeProperty* level : table.GetRecordList()) {
    if (level->GetAtomicNumber() == atomicNumber && level->GetAtomicMass() == atomicMass &&
        level->GetEnergy() > 0) {
      energies.push_back(level->GetEnergy());
    }
  }
  std::sort(energies.begin(), energies.end());
  // unique removes neighbouring duplicates alone, which is why the sort comes first; a level
  // listed twice must not count as two.
  energies.erase(std::unique(energies.begin(), energies.end()), energies.end());
  if (isomerLevel < 1 || static_cast<std::size_t>(isomerLevel) > energies.size()) {
    return std::nullopt;
  }
  return energies[static_cast<std::size_t>(isomerLevel) - 1];
}

// The steps depend on their order: words to numbers, then the data file, then the isomer level,
// which needs the table, and at last the lookup.
int Run(const ToolArguments& arguments) {
  // isotope CODE: a nuclear PDG code gives Z and A, and its isomer level
  // the level.
  std::string atomicNumberText = arguments.atomicNumber;
  std::string atomicMassText = arguments.atomicMass;
  int isomerLevel = 0;
  // The code's parts are written back as text so that they pass through the same range checks as
  // typed words.
  if (arguments.atomicMass.empty()) {
    const std::optional<NuclearCode> nucleus = ReadNuclearCode(arguments.atomicNumber);
    if (!nucleus) return usageError;
    atomicNumberText = std::to_string(nucleus->atomicNumber);
    atomicMassText = std::to_string(nucleus->atomicMass);
    isomerLevel = nucleus->isomerLevel;
  }
  // Z, A and E are all read before the joint test below, so one run reports each word that is
  // wrong.
  const std::optional<int> atomicNumber = ReadAtomicNumber(atomicNumberText);
  const std::optional<int> atomicMass = ReadMassNumber(atomicMassText);
  // No E is the ground state.
  std::string energyText = arguments.energy.empty() ? "0" : arguments.energy;
  std::optional<double> energy = ZqNumberText::ReadReal(energyText);
  if (!energy) Error("E '" + energyText + "' is not a number");
  if (!atomicNumber || !atomicMass || !energy) return usageError;

  const MomentsDataFileChoice file = MomentsDataFile(arguments.dataPath);
  if (arguments.verbose >= 2) Note("reading " + file.path + " (" + file.reason + ")");
  // Checked ahead of the table, which would otherwise be built from a path that is missing, a
  // directory or a device.
  if (const std::optional<std::string> problem = InputFileProblem(file.path)) {
    Error(file.description + ": " + *problem);
    return usageError;
  }
  // The table takes its file from the environment, read once when it is made.
  setenv("ZQIONMAGNETICMOMENT", file.path.c_str(), 1);
  // Kept in scope until the end of Run, since records and level are used from it.
  ZqIsotopeMagneticMomentTable table;
  const std::vector<ZqIsotopeProperty*>& records = table.GetRecordList();
  // One readable record is enough to go on; a file with none is treated as bad input instead of as
  // a missing level.
  if (std::none_of(records.begin(), records.end(),
                   [](const ZqIsotopeProperty* level) { return IsReadLevel(*level); })) {
    Error(file.description +
          ": holds no data line that could be read; a line of a magnetic moment data file "
          "reads 'Z element A energy half-life unit 2J moment'");
    return usageError;
  }
  // Level 0 is the ground state and keeps the energy 0 set above. A higher level takes its energy
  // from the file, so the lookup below searches for a value the file holds.
  if (isomerLevel > 0) {
    energy = IsomerEnergy(table, *atomicNumber, *atomicMass, isomerLevel);
    if (!energy) {
      Error(file.path + " holds fewer than " +
            Counted(isomerLevel, "excited level", "excited levels") +
            " of Z = " + atomicNumberText + ", A = " + atomicMassText +
            ", so none is isomer level " + std::to_string(isomerLevel));
      TellLevelsOf(*atomicNumber, *atomicMass, table, file.path, arguments.verbose);
      return failed;
    }
    // Keeps the text in step with the new energy, as the message after a miss prints it.
    energyText = FormatReal(*energy, "%.10g");
  }
  // The library describes the level it finds in its own units; that is for
  // --verbose 2 alone.
  const ZqIsotopeProperty* level = nullptr;
  {
    std::streambuf* const console = Zqcout.rdbuf();
    // A stream without a buffer discards its output. The old buffer is put back right after the
    // lookup, which also clears the error state that writing without a buffer sets.
    if (arguments.verbose < 2) Zqcout.rdbuf(nullptr);
    level = table.GetIsotope(*atomicNumber, *atomicMass, *energy);
    Zqcout.rdbuf(console);
  }
  // A null pointer is a miss: the input was valid, so the status is failed and not a usage error.
  if (level == nullptr) {
    Error("no isotope with Z = " + std::to_string(*atomicNumber) + ", A = " + atomicMassText +
          " and excitation energy " + energyText + " MeV in " + file.path);
    TellLevelsOf(*atomicNumber, *atomicMass, table, file.path, arguments.verbose);
    return failed;
  }
  std::cout << "isotope found: " << Describe(*level) << '\n';
  // The level itself was found, so an unreadable moment is told in words and the run still returns
  // done.
  if (table.IsMomentRead(level)) {
    std::cout << "magnetic moment: " << InNuclearMagnetons(*level) << " nuclear magnetons\n";
  } else {
    std::cout << "magnetic moment: not known, the data file's moment of this level cannot be "
                 "read\n";
  }
  std::cout << std::flush;
  return done;
}

}  // namespace

// The readsMomentsData flag makes the help page add the environment section. ReadNuclearCode
// prints this synopsis when A is missing, so a change to it shows there too.
const CommandDescriptor isotopeCommand{
    .name = "isotope",
    .synopsis = "isotope Z A [E] [--data FILE]",
    .summary = "nuclear magnetic moment of an isotope's level",
    .description =
        "Looks up the level of the isotope with atomic number Z (a whole number of 0 or\n"
        "more, 0 being the neutron, or an element symbol written as the data file\n"
        "writes it: U, Fe, NN for the neutron) and mass number A (a whole number of 1\n"
        "or more) at excitation energy E in MeV (0, the ground state, when left out; a\n"
        "level matches when it lies within 0.1% of E) in the magnetic moment data file.\n"
        "On a match it prints on standard output 'isotope found: Z = .., A = ..,\n"
        "excitation energy .. MeV, 2J = ..', then 'magnetic moment: X nuclear\n"
        "magnetons' (X as %.10g writes it), or says that the file's moment of that level\n"
        "cannot be read. --verbose 2 first says on standard error which data file is\n"
        "read and why, and prints the library's own description of the level, in the\n"
        "toolkit's internal units, before the rest. On a miss it says so on standard\n"
        "error and lists the levels the file holds for Z and A.\n"
        "'isotope CODE [--data FILE]': CODE, in place of Z A E, is a nuclear PDG code\n"
        "100ZZZAAAI of the numbering scheme: Z ZZZ, A AAA and the ground state for\n"
        "isomer level I 0, else the I-th excited level that the file holds for Z and A,\n"
        "in order of energy.\n",
    .exitStatuses =
        "0  the level found\n"
        "1  no such level, or standard output not written\n"
        "2  Z, A or E not a number or out of range, or a data file that is missing,\n"
        "   unreadable or not a regular file, or holds no data line that can be read\n",
    .example =
        "zqpartutils isotope Fe 57 0.014    the first excited level of iron-57\n"
        "zqpartutils isotope 92 235          the ground state of uranium-235\n"
        "zqpartutils isotope 1000922350      the same, by its PDG code\n",
    .readsMomentsData = true,
    .addOptions = AddOptions,
    .run = Run,
};

}  // namespace ZqTool
