#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "Commands.hh"
#include "InputFile.hh"
#include "MomentsDataFile.hh"
#include "ToolMessages.hh"
#include "ZqIsotopeMagneticMomentTable.hh"
#include "ZqIsotopeProperty.hh"
#include "ZqNumberText.hh"

namespace ZqTool {

namespace {

void AddOptions(CLI::App& command, ToolArguments& arguments) {
  command.add_option("Z", arguments.atomicNumber, "atomic number")->required();
  command.add_option("A", arguments.atomicMass, "mass number")->required();
  command.add_option("E", arguments.energy, "excitation energy in MeV")->required();
  command.add_option("--data", arguments.dataPath, "magnetic moment data file")->type_name("FILE");
}

// Z or A: a whole number of 1 or more.
std::optional<int> ReadCount(const char* what, const std::string& text) {
  const std::optional<int> value = ZqNumberText::ReadInteger(text);
  if (!value) {
    Error(std::string(what) + " '" + text + "' is not a whole number");
  } else if (*value < 1) {
    Error(std::string(what) + " " + text + " is below 1");
    return std::nullopt;
  }
  return value;
}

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
    if (i == shownLevels && verbose < 2) {
      listed += " and " + std::to_string(levels.size() - i) + " more (--verbose 2 lists them all)";
      break;
    }
    listed += (i == 0 ? "" : ", ") + FormatReal(levels[i]->GetEnergy(), "%.10g") + " MeV (" +
              InNuclearMagnetons(*levels[i]) + " nuclear magnetons)";
  }
  Error(file + " holds for " + isotope + ": " + listed +
        "; E matches a level within 0.1% of the level's energy");
}

int Run(const ToolArguments& arguments) {
  const std::optional<int> atomicNumber = ReadCount("Z", arguments.atomicNumber);
  const std::optional<int> atomicMass = ReadCount("A", arguments.atomicMass);
  const std::optional<double> energy = ZqNumberText::ReadReal(arguments.energy);
  if (!energy) Error("E '" + arguments.energy + "' is not a number");
  if (!atomicNumber || !atomicMass || !energy) return usageError;

  const MomentsDataFileChoice file = MomentsDataFile(arguments.dataPath);
  if (const std::optional<std::string> problem = InputFileProblem(file.path)) {
    Error(file.description + ": " + *problem);
    return usageError;
  }
  // The table takes its file from the environment, read once when it is made.
  setenv("ZQIONMAGNETICMOMENT", file.path.c_str(), 1);
  ZqIsotopeMagneticMomentTable table;
  const std::vector<ZqIsotopeProperty*>& records = table.GetRecordList();
  if (std::none_of(records.begin(), records.end(),
                   [](const ZqIsotopeProperty* level) { return IsReadLevel(*level); })) {
    Error(file.description +
          ": holds no data line that could be read; a line of a magnetic moment data file "
          "reads 'Z element A energy half-life unit 2J moment'");
    return usageError;
  }
  const ZqIsotopeProperty* level = table.GetIsotope(*atomicNumber, *atomicMass, *energy);
  if (level == nullptr) {
    Error("no isotope with Z = " + arguments.atomicNumber + ", A = " + arguments.atomicMass +
          " and excitation energy " + arguments.energy + " MeV in " + file.path);
    TellLevelsOf(*atomicNumber, *atomicMass, table, file.path, arguments.verbose);
    return failed;
  }
  std::cout << "magnetic moment: " << InNuclearMagnetons(*level) << " nuclear magnetons"
            << std::endl;
  return done;
}

}  // namespace

const CommandDescriptor isotopeCommand{
    .name = "isotope",
    .synopsis = "isotope Z A E [--data FILE]",
    .summary = "nuclear magnetic moment of an isotope's level",
    .description =
        "Looks up the level of the isotope with atomic number Z and mass number A (whole\n"
        "numbers of 1 or more) at excitation energy E in MeV (0 for the ground state;\n"
        "a level matches when it lies within 0.1% of E) in the magnetic moment data\n"
        "file. On a match it prints the level's description on standard output, then\n"
        "'magnetic moment: X nuclear magnetons' (X as %.10g writes it). On a miss it\n"
        "says so on standard error and lists the levels the file holds for Z and A.\n",
    .exitStatuses =
        "0  the level found\n"
        "1  no such level, or standard output not written\n"
        "2  Z, A or E not a number or out of range, or a data file that is missing,\n"
        "   unreadable or not a regular file, or holds no data line that can be read\n",
    .example = "zqpartutils isotope 26 57 0.014    the first excited level of iron-57\n",
    .readsMomentsData = true,
    .addOptions = AddOptions,
    .run = Run,
};

}  // namespace ZqTool
