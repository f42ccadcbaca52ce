// Input files of 100,000 lines: a catalogue file and a magnetic moment data
// file load whole and are reported without error, by the library and through
// the tool.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ToolRunner.hh"
#include "ZqCatalogueFile.hh"
#include "ZqIsotopeMagneticMomentTable.hh"
#include "ZqIsotopeProperty.hh"
#include "ZqParticleTable.hh"
#include "ZqTestSupport.hh"

namespace {

namespace fs = std::filesystem;

constexpr int lineCount = 100000;

// Half particle lines, half decay lines: every particle decays into the next
// one and a photon, so daughters are resolved across the whole catalogue.
void WriteLargeCatalogue(const fs::path& path) {
  // The stream closes the file when the function returns, so the whole text is on disk before a
  // test loads it.
  std::ofstream out(path);
  for (int i = 0; i < lineCount / 2; ++i) {
    // For i = 0 the line reads "particle p0 encoding=100000 type=bulk mass=1000.5 width=0.25
    // charge=-1 2J=0 lifetime=1e-3". Names and encodings grow with i and so never repeat, while
    // the charge cycles through -1, 0 and 1.
    out << "particle p" << i << " encoding=" << 100000 + i << " type=bulk mass=" << 1000 + i
        << ".5 width=0.25 charge=" << (i % 3) - 1 << " 2J=" << i % 4 << " lifetime=1e-3\n";
  }
  for (int i = 0; i < lineCount / 2; ++i) {
    // The remainder closes the ring: p49999 decays into p0, not into a p50000 that has no particle
    // line.
    out << "decay p" << i << " br=1 daughters=p" << (i + 1) % (lineCount / 2) << ",gamma\n";
  }
}

// 1,000 atomic numbers of 100 mass numbers each, in ascending atomic number.
void WriteLargeMomentsFile(const fs::path& path) {
  std::ofstream out(path);
  out << "# Z symbol A energy half-life unit 2J moment\n";
  for (int i = 0; i < lineCount; ++i) {
    // The mass number is i itself, so no two lines describe the same nuclide. The last line, i =
    // 99999, has atomic number 1000, energy 1, doubled spin 0 and moment 0.499, the values the
    // test below looks up.
    out << 1 + i / 100 << " Xx " << i << ' ' << (i % 5) * 0.25 << " 0 stable " << i % 9 << ' '
        << (i % 1000) * 0.001 - 0.5 << '\n';
  }
}

// Counts the lines that begin with the given start; a match further along a line does not count.
// In "particle a\ndecay a\n" the start "decay " is found once. A last line without a line feed is
// still compared before the loop ends.
std::size_t CountLines(const std::string& text, const std::string& start) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size();) {
    if (text.compare(at, start.size(), start) == 0) ++count;
    const std::size_t end = text.find('\n', at);
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return count;
}

class LargeInputTest : public zqtest::CatalogueTest {
 protected:
  zqtest::ToolRun Run(const std::vector<std::string>& arguments) {
    return zqtest::RunTool(arguments, root.path());
  }

  zqtest::TemporaryDirectory root;
};

TEST_F(LargeInputTest, ACatalogueFileOfAHundredThousandLinesLoadsAndIsWrittenBack) {
  const fs::path catalogue = root.path() / "large-catalogue.txt";
  WriteLargeCatalogue(catalogue);

  const ZqCatalogueFile::LoadResult loaded = ZqCatalogueFile::Load(catalogue.string());
  ASSERT_TRUE(loaded.loaded) << loaded.error;
  // Half of the lines are decays, so 50000 particles are expected from 100000 lines.
  EXPECT_EQ(loaded.particleCount, static_cast<std::size_t>(lineCount / 2));

  const zqtest::ToolRun written = Run({"--catalogue", catalogue.string(), "catalogue"});
  ASSERT_EQ(written.status, 0) << written.err;
  EXPECT_EQ(CountLines(written.out, "particle "), static_cast<std::size_t>(lineCount / 2));
  EXPECT_EQ(CountLines(written.out, "decay "), static_cast<std::size_t>(lineCount / 2));

  const fs::path again = root.path() / "written.txt";
  zqtest::WriteFile(again, written.out);
  // The tool's own output, loaded again, must come out unchanged, so nothing is lost or reordered
  // on the second pass.
  EXPECT_EQ(Run({"--catalogue", again.string(), "catalogue"}).out, written.out);

  const zqtest::ToolRun listed = Run({"--catalogue", catalogue.string(), "list", "bulk"});
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(listed.err, "");

  const fs::path out = root.path() / "out";
  const zqtest::ToolRun text = Run({"--catalogue", catalogue.string(), "text", out.string()});
  EXPECT_EQ(text.status, 0) << text.err;
  // One file for each particle line of the input. The exact comparison also rules out any warning
  // beside this message.
  EXPECT_EQ(text.err, "wrote 50000 files to " + out.string() + "/\n");
  // Needs the files written by the run above, and loads the same catalogue so that each file meets
  // the particle it came from.
  const zqtest::ToolRun retrieved =
      Run({"--catalogue", catalogue.string(), "retrieve", out.string()});
  EXPECT_EQ(retrieved.status, 0) << retrieved.err;
  EXPECT_EQ(retrieved.err, "");
}

TEST_F(LargeInputTest, AMomentsFileOfAHundredThousandLinesLoadsEveryLevel) {
  const fs::path moments = root.path() / "large-moments.txt";
  WriteLargeMomentsFile(moments);

  ::setenv("ZQIONMAGNETICMOMENT", moments.c_str(), 1);
  {
    // The table takes the path from the environment while it is constructed. The variable is
    // removed straight afterwards, so that the tool run further down depends on its own option
    // alone.
    ZqIsotopeMagneticMomentTable table;
    ::unsetenv("ZQIONMAGNETICMOMENT");
    ASSERT_EQ(table.GetRecordList().size(), static_cast<std::size_t>(lineCount));
    zqtest::ZqcoutCapture console;
    // Asks for the last line written, whose energy is (99999 % 5) * 0.25 = 1, so a load that
    // stopped early would not find it.
    const ZqIsotopeProperty* last = table.GetIsotope(1000, lineCount - 1, 1.0);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetDoubledSpin(), (lineCount - 1) % 9);
  }

  const zqtest::ToolRun found =
      Run({"isotope", "1000", std::to_string(lineCount - 1), "1", "--data", moments.string()});
  EXPECT_EQ(found.status, 0) << found.err;
  // The moment of that line is 999 * 0.001 - 0.5 = 0.499.
  EXPECT_NE(found.out.find("magnetic moment: 0.499 nuclear magnetons\n"), std::string::npos)
      << found.out;
}

}  // namespace
