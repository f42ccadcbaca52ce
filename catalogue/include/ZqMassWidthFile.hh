#ifndef ZQ_MASS_WIDTH_FILE_HH
#define ZQ_MASS_WIDTH_FILE_HH

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <vector>

#include "ZqCatalogueExport.hh"
#include "ZqCatalogueMarks.hh"
#include "ZqString.hh"

/// The Particle Data Group's table of masses and widths for Monte Carlo
/// programs, mass_width_YYYY.txt, read exactly as its header documents it:
/// lines beginning with '*' are comments; every other line holds, in fixed
/// columns, up to four PDG codes (columns 1-32, eight each, the charge states
/// from left to right), the mass and its positive and negative error (34-51,
/// 53-60, 62-69), the width and its errors (71-88, 90-97, 99-106), all in GeV,
/// and the name with its charge states (108-128). The columns between them
/// are blank; a blank value column means that the value is not given.
///
/// A line that does not follow the layout is refused with its number and
/// what is wrong, and with it the whole file: a numeric column that is not a
/// number (or below 0, or an error of the wrong sign), a code that is not an
/// integer, a code given twice, a line that stops short of the name field or
/// runs past column 128, and a file that ends within a line or holds no data
/// line, both of which a file cut short does. Nothing here changes the
/// catalogue, and none of these calls throws.
class ZQCATALOGUE_API ZqMassWidthFile {
 public:
  /// A value of the file with its errors, converted to MeV: the decimal
  /// exponent is moved, so that 8.0362E+01 GeV is exactly the double that
  /// 80362 reads as.
  struct MeasuredValue {
    double value = 0.0;
    /// Not given when the line leaves both error columns blank.
    std::optional<ZqCatalogueMarks::Errors> errors;
  };

  /// One data line.
  struct Entry {
    std::size_t line = 0;
    /// The PDG codes of the line, left to right.
    std::vector<int> codes;
    /// Not given when the line leaves the value's column blank.
    std::optional<MeasuredValue> mass, width;
    /// The name field's particle name and its charge states ("K(1)(1270)",
    /// {"0", "+"}); meant for people, so only ever shown.
    ZqString name;
    std::vector<ZqString> charges;

    /// The name for the code at `index` of the line, with its charge state
    /// where the name field gives one for every code: "K(1)(1270)+".
    ZqString NameOf(std::size_t index) const;
  };

  struct ReadResult {
    bool read = false;
    /// "FILE:LINE: what is wrong", or "FILE: what is wrong"; empty when
    /// read. Control characters of the file's name are shown escaped.
    ZqString error;
    /// In the order of the file's lines.
    std::vector<Entry> entries;
  };

  /// Reads the whole file; `sourceName` stands for it in errors.
  static ReadResult Read(std::istream& in, const ZqString& sourceName);

  /// The layout's fixed width of a data line.
  static constexpr std::size_t lineWidth = 128;
};

#endif
