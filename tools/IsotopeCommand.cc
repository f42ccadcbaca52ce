#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>

#include "Commands.hh"
#include "MomentsDataFile.hh"
#include "ToolMessages.hh"
#include "ZqIsotopeMagneticMomentTable.hh"
#include "ZqIsotopeProperty.hh"
#include "ZqNumberText.hh"

namespace fs = std::filesystem;

namespace ZqTool {

namespace {

void AddOptions(CLI::App& command, ToolArguments& arguments) {
  command.add_option("Z", arguments.atomicNumber, "atomic number")->required();
  command.add_option("A", arguments.atomicMass, "mass number")->required();
  command.add_option("E", arguments.energy, "excitation energy in MeV")->required();
  command.add_option("--data", arguments.dataPath, "magnetic moment data file")->type_name("FILE");
}

int Run(const ToolArguments& arguments) {
  const std::optional<int> atomicNumber = ZqNumberText::ReadInteger(arguments.atomicNumber);
  const std::optional<int> atomicMass = ZqNumberText::ReadInteger(arguments.atomicMass);
  const std::optional<double> energy = ZqNumberText::ReadReal(arguments.energy);
  if (!atomicNumber) Error("Z '" + arguments.atomicNumber + "' is not a whole number");
  if (!atomicMass) Error("A '" + arguments.atomicMass + "' is not a whole number");
  if (!energy) Error("E '" + arguments.energy + "' is not a number");
  if (!atomicNumber || !atomicMass || !energy) return usageError;

  const std::string path = MomentsDataFile(arguments.dataPath);
  // A directory opens like a file and fails only when read, which would pass
  // for a data file without the wanted isotope.
  std::error_code notADirectory;
  if (fs::is_directory(path, notADirectory) || !std::ifstream(path).is_open()) {
    Error("cannot read the magnetic moment data file '" + path + "'");
    return usageError;
  }
  // The table takes its file from the environment, read once when it is made.
  setenv("ZQIONMAGNETICMOMENT", path.c_str(), 1);
  ZqIsotopeMagneticMomentTable table;
  const ZqIsotopeProperty* level = table.GetIsotope(*atomicNumber, *atomicMass, *energy);
  if (level == nullptr) {
    Error("no isotope with Z = " + arguments.atomicNumber + ", A = " + arguments.atomicMass +
          " and excitation energy " + arguments.energy + " MeV in " + path);
    return failed;
  }
  std::cout << "magnetic moment: "
            << FormatReal(
                   level->GetMagneticMoment() / ZqIsotopeMagneticMomentTable::nuclearMagneton,
                   "%.10g")
            << " nuclear magnetons" << std::endl;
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
