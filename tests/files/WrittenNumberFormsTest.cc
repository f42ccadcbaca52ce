// Numbers reach the text property files and the HTML pages in exactly the
// form that a standard stream in scientific mode gives: the unusual values
// (not-a-number, infinities, negative zero, subnormals, three-digit
// exponents, halfway cases) included.

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <limits>
#include <string>
#include <vector>

#include "ZqHtmlPPReporter.hh"
#include "ZqParticleDefinition.hh"
#include "ZqTestSupport.hh"
#include "ZqTextPPReporter.hh"

namespace {

using limits = std::numeric_limits<double>;

struct NumberForm {
  double value;
  const char* sevenDigits;  // text files and particle pages
  const char* sixDigits;    // HTML index
};

// An element's index also serves as its particle's name and encoding. 12345665 is a tie at six
// digits and goes to the even 1.234566, 123456785 is one at seven and goes to 1.2345678.
// 9.99999995 only looks like a tie: its nearest double lies just below, so seven digits keep
// 9.9999999, while six carry over to 1.000000e+01.
const std::vector<NumberForm> numberForms = {
    {0.0, "0.0000000e+00", "0.000000e+00"},
    {-0.0, "-0.0000000e+00", "-0.000000e+00"},
    {limits::quiet_NaN(), "nan", "nan"},
    {-limits::quiet_NaN(), "-nan", "-nan"},
    {limits::infinity(), "inf", "inf"},
    {-limits::infinity(), "-inf", "-inf"},
    {limits::denorm_min(), "4.9406565e-324", "4.940656e-324"},
    {-DBL_MIN / 3, "-7.4169129e-309", "-7.416913e-309"},
    {DBL_MAX, "1.7976931e+308", "1.797693e+308"},
    {1e100, "1.0000000e+100", "1.000000e+100"},
    {1.5e-100, "1.5000000e-100", "1.500000e-100"},
    // Exactly halfway at six digits, and at seven; ties go to the even digit.
    {12345665.0, "1.2345665e+07", "1.234566e+07"},
    {123456785.0, "1.2345678e+08", "1.234568e+08"},
    {9.99999995, "9.9999999e+00", "1.000000e+01"},
    {-1.0, "-1.0000000e+00", "-1.000000e+00"},
    {0.1, "1.0000000e-01", "1.000000e-01"},
};

class WrittenNumberFormsTest : public zqtest::CatalogueTest {
 protected:
  // One particle per value, carrying it as its charge and as the branching
  // ratio of its one channel: both are written unconverted.
  void SetUp() override {
    CatalogueTest::SetUp();
    for (std::size_t i = 0; i < numberForms.size(); ++i) {
      // The names n0, n1 and so on let the tests find the file, page and index row of each value
      // again.
      ZqParticleDefinition* particle = Insert({.name = "n" + std::to_string(i),
                                               .encoding = static_cast<int>(i),
                                               .charge = numberForms[i].value});
      // Without daughters the channel line ends in a count of 0, the channel's name and a space.
      AddChannel(particle, "flat", numberForms[i].value, {});
    }
  }

  zqtest::TemporaryDirectory directory;
};

TEST_F(WrittenNumberFormsTest, TextFilesCarryEveryValueInTheStreamForm) {
  ZqTextPPReporter reporter;
  reporter.FillList("all");
  reporter.Print(directory.option());
  for (std::size_t i = 0; i < numberForms.size(); ++i) {
    const std::string name = "n" + std::to_string(i);
    const std::string seven = numberForms[i].sevenDigits;
    // Comparing the whole file also fixes what surrounds the value: the isospin of -1 and the
    // zeros are what a particle has when nothing else is given.
    EXPECT_EQ(zqtest::ReadFile(directory.path() / (name + ".txt")),
              "\n" + name + " " + std::to_string(i) + "\n-1 0 0 0\n" +
                  "0.0000000e+00 0.0000000e+00 " + seven + "\n0.0000000e+00\n" + seven +
                  " 0 flat \n")
        << seven;
  }
}

TEST_F(WrittenNumberFormsTest, HtmlPagesCarryEveryValueInTheStreamForm) {
  ZqHtmlPPReporter reporter;
  reporter.FillList("all");
  reporter.Print(directory.option());
  const std::string index = zqtest::ReadFile(directory.path() / "index.html");
  for (std::size_t i = 0; i < numberForms.size(); ++i) {
    const NumberForm& form = numberForms[i];
    const std::string name = "n" + std::to_string(i);
    // The charge stands between mass and lifetime, both zero here. Searching for the row together
    // with the name before it ties the value to its own particle, as other rows hold similar
    // numbers.
    const std::string row = "<TD>0.000000e+00</TD>\n<TD>" + std::string(form.sixDigits) +
                            "</TD>\n<TD>0.000000e+00</TD>\n</TR>\n";
    EXPECT_NE(index.find(">" + name + "</A></TD>\n" + row), std::string::npos) << form.sixDigits;

    const std::string page = zqtest::ReadFile(directory.path() / (name + ".html"));
    const std::string seven = form.sevenDigits;
    // The particle's page shows seven digits where the index shows six, so the same charge is
    // looked for in its other form.
    EXPECT_NE(page.find("<TR><TD><B>Charge</B></TD><TD>" + seven + "</TD></TR>\n"),
              std::string::npos)
        << seven;
    // The row start before the ratio keeps the charge, which has the same digits, from matching.
    EXPECT_NE(page.find("<TR>\n<TD>" + seven + "</TD><TD>flat</TD></TR>\n"), std::string::npos)
        << seven;
  }
}

// INT_MIN has no positive counterpart in an int, so code that writes the sign and then negates the
// value would overflow on it.
TEST_F(WrittenNumberFormsTest, IntegersKeepTheirSignAndEveryDigit) {
  Insert({.name = "lowest",
          .encoding = INT_MIN,
          .doubledSpin = INT_MAX,
          .doubledIsospin = 0,
          .parity = -1,
          .cParity = INT_MIN});
  // The first of the six quark numbers is the one that appears in the row labelled d.
  Insert({.name = "highest", .encoding = INT_MAX, .quarks = {INT_MIN, 0, 0, 0, 0, 0}});
  ZqTextPPReporter text;
  text.FillList("lowest");
  text.Print(directory.option());
  // The first 48 characters are the blank line, the name line and the quantum numbers: 20 up to
  // the end of the encoding and 28 for isospin, spin, parity and C parity.
  EXPECT_EQ(zqtest::ReadFile(directory.path() / "lowest.txt").substr(0, 48),
            "\nlowest -2147483648\n0 2147483647 -1 -2147483648\n");

  ZqHtmlPPReporter html;
  html.FillList("highest");
  html.Print(directory.option());
  EXPECT_NE(zqtest::ReadFile(directory.path() / "index.html").find("<TD>2147483647</TD>\n"),
            std::string::npos);
  EXPECT_NE(zqtest::ReadFile(directory.path() / "highest.html")
                .find("<TR><TD><B>d</B></TD><TD><B>-2147483648</B></TD><TD><B>0</B></TD></TR>"),
            std::string::npos);
}

}  // namespace
