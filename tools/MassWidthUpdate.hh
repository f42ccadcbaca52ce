#ifndef ZQ_TOOL_MASS_WIDTH_UPDATE_HH
#define ZQ_TOOL_MASS_WIDTH_UPDATE_HH

#include <string>
#include <vector>

#include "ZqMassWidthFile.hh"

namespace ZqTool {

// Brings the catalogue up to a mass_width file: every particle whose PDG
// code, or whose anti-particle's code, a line of the file gives (its own code
// first) gets the line's mass and width with their errors; when it is not
// stable and the width is above 0, its lifetime becomes hbar / width. A blank
// mass or width column leaves that value and its errors as they are and marks
// the value unknown; a stable particle's width is 0 by its being stable, so
// its blank width marks nothing. Particles with encoding 0 are not looked up.
// The mass_width file at `path`, which must be a regular file (see
// InputFileProblem); on failure, `error` says why.
ZqMassWidthFile::ReadResult ReadMassWidthFile(const std::string& path);

class MassWidthUpdate {
 public:
  // A code of the file that no particle of the catalogue has, nor as its
  // anti-particle's.
  struct LackedCode {
    int code = 0;
    // As the file's name field gives it.
    std::string name;
  };

  explicit MassWidthUpdate(const std::vector<ZqMassWidthFile::Entry>& entries) : entries(entries) {}

  void Apply();

  // In the order of the file.
  const std::vector<LackedCode>& LackedCodes() const { return lacked; }
  // The particles with a code other than 0 that no line of the file names,
  // in catalogue order.
  const std::vector<std::string>& UnnamedParticles() const { return unnamed; }

 private:
  const std::vector<ZqMassWidthFile::Entry>& entries;
  std::vector<LackedCode> lacked;
  std::vector<std::string> unnamed;
};

}  // namespace ZqTool

#endif
