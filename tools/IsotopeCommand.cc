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

int IsotopeCommand(const ToolArguments& arguments) {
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
            << FormatReal(level->GetMagneticMoment() / ZqIsotopeMagneticMomentTable::nuclearMagneton,
                          "%.10g")
            << " nuclear magnetons" << std::endl;
  return done;
}

}  // namespace ZqTool
