/*
 * Parses a fixed-column table of particle masses and widths, given in GeV, into entries in MeV,
 * all or nothing: the first refused line ends the read with an error. Read hands the lines of a
 * ZqLineSource to a LineReader, which checks a line's shape, then cuts codes, mass, width and name
 * out of their columns and appends one Entry. Finish has to follow the last line, since only then
 * is it known whether the text held data at all. The line count, the entries, the codes met so far
 * and the error live in the LineReader between lines.
 */
#include "ZqMassWidthFile.hh"

#include <climits>
#include <cmath>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>

#include "ZqFailureMessage.hh"
#include "ZqLineSource.hh"
#include "ZqNumberText.hh"
#include "ZqPrintableText.hh"

namespace {

using Entry = ZqMassWidthFile::Entry;
using MeasuredValue = ZqMassWidthFile::MeasuredValue;

// A field of the layout, by its first and last column (from 1, as the
// header counts them).
struct Columns {
  std::size_t first, last;
  const char* what;
};

constexpr Columns codeColumns[] = {
    {1, 8, "the first PDG code"},
    {9, 16, "the second PDG code"},
    {17, 24, "the third PDG code"},
    {25, 32, "the fourth PDG code"},
};
// The columns between neighbouring fields, such as 52 between the mass (34-51) and its positive
// error (53-60). A number that has slid across a field's edge shows up here instead of being cut
// in two and misread.
constexpr std::size_t blankColumns[] = {33, 52, 61, 70, 89, 98, 107};

struct ValueColumns {
  Columns value, positive, negative;
  const char* name;
};
constexpr ValueColumns massColumns{{34, 51, "the mass"},
                                   {53, 60, "the mass's positive error"},
                                   {62, 69, "the mass's negative error"},
                                   "mass"};
constexpr ValueColumns widthColumns{{71, 88, "the width"},
                                    {90, 97, "the width's positive error"},
                                    {99, 106, "the width's negative error"},
                                    "width"};
constexpr Columns nameColumns{108, ZqMassWidthFile::lineWidth, "the name"};

std::string ColumnsText(const Columns& columns) {
  return "(columns " + std::to_string(columns.first) + "-" + std::to_string(columns.last) + ")";
}

// Strips spaces only, so a line holding just a tab does not count as blank and goes on to the
// control character check.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// A line that ends before the field gives the same empty view as a blank field. Columns count from
// 1 and include the last, so 34-51 becomes offset 33 and length 18.
std::string_view Field(std::string_view line, const Columns& columns) {
  if (line.size() < columns.first) return {};
  return Trimmed(line.substr(columns.first - 1, columns.last - columns.first + 1));
}

// Empty pieces are dropped, so a run of separators acts as one: "a,,b" split at ',' gives "a" and
// "b".
std::vector<ZqString> Words(std::string_view text, char separator) {
  std::vector<ZqString> words;
  while (!text.empty()) {
    const std::size_t end = text.find(separator);
    const std::string_view word = text.substr(0, end);
    if (!word.empty()) words.emplace_back(word);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return words;
}

// The value in GeV that the text gives, in MeV; none when the text is not a
// finite decimal number or its value in MeV is beyond a double. The decimal exponent is moved
// rather than the value multiplied, so that the result is the double nearest to what the digits
// say: 8.0362E+01 GeV becomes exactly what "80362" reads as, where 80.362
// times 1000 would be a last digit off.
std::optional<double> MegaElectronVolts(std::string_view text) {
  // Keeps spellings such as "inf", "nan" or hexadecimal from reaching the number reader.
  if (text.empty() || text.find_first_not_of("0123456789+-.Ee") != std::string_view::npos) {
    return std::nullopt;
  }
  const std::optional<double> inGeV = ZqNumberText::ReadReal(text);
  if (!inGeV || !std::isfinite(*inGeV)) return std::nullopt;
  const std::size_t marker = text.find_first_of("Ee");
  int exponent = 0;
  if (marker != std::string_view::npos) {
    const std::optional<int> written = ZqNumberText::ReadInteger(text.substr(marker + 1));
    // An exponent that is no int, or one that adding 3 would overflow, cannot be moved, so the
    // value is multiplied after all.
    if (!written || *written > INT_MAX - 3) return *inGeV * 1000.0;
    exponent = *written;
  }
  // Without a marker the whole text is the mantissa: "0.5" becomes "0.5e3", which is 500.
  // "1.5E-02" has exponent -2 and becomes "1.5e1", which is 15.
  std::string shifted(text.substr(0, marker));
  shifted += 'e';
  shifted += std::to_string(exponent + 3);
  const std::optional<double> inMeV = ZqNumberText::ReadReal(shifted);
  if (!inMeV || !std::isfinite(*inMeV)) return std::nullopt;
  return inMeV;
}

class LineReader {
 public:
  explicit LineReader(const ZqString& sourceName)
      : sourceName(ZqPrintableText::Shown(sourceName)) {}

  // One line without its line feed; false (with the error set) when the
  // line is refused.
  bool Read(const ZqLineSource::Line& read) {
    // Counted before any check, comments and blank lines included, so that messages and
    // Entry::line give the line's place in the file.
    ++number;
    std::string_view line = read.text;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (read.tooLong) {
      return Fail("the line runs past column " + std::to_string(ZqMassWidthFile::lineWidth) +
                  " of the layout");
    }
    // Stands before the comment and blank tests, so a cut-off last line is refused even if it is
    // one of those.
    if (!read.terminated) {
      return Fail("the file ends within this line, which has no line feed: it was cut short");
    }
    if (!line.empty() && line.front() == '*') return true;
    if (Trimmed(line).empty()) return true;
    // Comments have been passed over by now, so they may hold tabs; a data line may not, as a tab
    // would shift what the eye sees against the columns.
    for (std::size_t i = 0; i < line.size(); ++i) {
      const auto c = static_cast<unsigned char>(line[i]);
      if (c < 0x20 || c == 0x7f) {
        return Fail("a control character at column " + std::to_string(i + 1) +
                    " (a tab?); the layout's columns are fixed");
      }
    }
    if (line.size() > ZqMassWidthFile::lineWidth) {
      return Fail("the line runs to column " + std::to_string(line.size()) + ", past the " +
                  std::to_string(ZqMassWidthFile::lineWidth) + " of the layout");
    }
    // From here on the line has at least 108 columns, which keeps the indexing of the blank
    // columns, up to 107, within it.
    if (line.size() < nameColumns.first) {
      return Fail("the line ends at column " + std::to_string(line.size()) + ", before the name " +
                  ColumnsText(nameColumns) + ": cut short?");
    }
    for (const std::size_t column : blankColumns) {
      if (line[column - 1] != ' ') {
        return Fail("column " + std::to_string(column) +
                    " is not blank: the line does not follow the layout's columns");
      }
    }

    Entry entry;
    entry.line = number;
    // Blank code fields are skipped, so an index into codes counts the codes given, not the
    // fields: codes in the first and third field get indexes 0 and 1.
    for (const Columns& columns : codeColumns) {
      const std::string_view text = Field(line, columns);
      if (text.empty()) continue;
      const std::optional<int> code = ZqNumberText::ReadInteger(text);
      if (!code) {
        return Fail(std::string(columns.what) + " " + ColumnsText(columns) + " '" +
                    std::string(text) + "' is not an integer");
      }
      if (*code == 0) {
        return Fail(std::string(columns.what) + " " + ColumnsText(columns) +
                    " is 0, which is no particle's code");
      }
      // The map spans the whole file, so a repeat within one line is caught as well as one further
      // down. A failed emplace leaves the earlier element alone, which is how the message knows
      // the first line.
      if (const auto [at, added] = firstLineOf.emplace(*code, number); !added) {
        return Fail("code " + std::to_string(*code) + " is given twice, first at line " +
                    std::to_string(at->second));
      }
      entry.codes.push_back(*code);
    }
    if (entry.codes.empty()) {
      return Fail("no PDG code in columns 1-32");
    }
    if (!ReadValue(line, massColumns, entry.mass) || !ReadValue(line, widthColumns, entry.width)) {
      return false;
    }
    // The first word is the name and the last of several holds the charges: "pi 0,+" gives the
    // name "pi" with the charges "0" and "+".
    const std::vector<ZqString> nameWords = Words(Field(line, nameColumns), ' ');
    if (!nameWords.empty()) entry.name = nameWords.front();
    if (nameWords.size() > 1) entry.charges = Words(nameWords.back(), ',');
    entries.push_back(std::move(entry));
    return true;
  }

  bool Finish() {
    if (entries.empty()) {
      error =
          sourceName + ": holds no data line, only comments: cut short, or not a mass_width file";
      return false;
    }
    return true;
  }

  std::vector<Entry>& Entries() { return entries; }
  const ZqString& Error() const { return error; }
  std::size_t LineNumber() const { return number; }

 private:
  // Returns false so that a check can set the error and leave in one statement.
  bool Fail(const std::string& what) {
    error = sourceName + ":" + std::to_string(number) + ": " + what;
    return false;
  }

  // A value column with its two error columns.
  bool ReadValue(std::string_view line, const ValueColumns& columns,
                 std::optional<MeasuredValue>& result) {
    const std::string_view valueText = Field(line, columns.value);
    const std::string_view positiveText = Field(line, columns.positive);
    const std::string_view negativeText = Field(line, columns.negative);
    // MegaElectronVolts gives none for two reasons, and this tells them apart for the message:
    // "1E308" is finite in GeV but not once its exponent is 311, while "abc" is no number at all.
    const auto notANumber = [this](const Columns& where, std::string_view text) {
      const std::optional<double> asRead = ZqNumberText::ReadReal(text);
      const bool tooLarge = asRead && std::isfinite(*asRead) &&
                            text.find_first_not_of("0123456789+-.Ee") == std::string_view::npos;
      return Fail(std::string(where.what) + " " + ColumnsText(where) + " '" + std::string(text) +
                  (tooLarge ? "' GeV is too large to hold in MeV" : "' is not a number"));
    };
    // A blank value leaves the result unset, which keeps "not given" distinct from a value of 0;
    // errors alone have nothing to belong to.
    if (valueText.empty()) {
      if (!positiveText.empty() || !negativeText.empty()) {
        return Fail(std::string("errors without ") + columns.value.what + " " +
                    ColumnsText(columns.value));
      }
      return true;
    }
    const std::optional<double> value = MegaElectronVolts(valueText);
    if (!value) return notANumber(columns.value, valueText);
    if (*value < 0) {
      return Fail(std::string(columns.value.what) + " " + ColumnsText(columns.value) + " " +
                  std::string(valueText) + " is below 0");
    }
    MeasuredValue measured{*value, std::nullopt};
    // The two errors come together or not at all, so past this check testing one of them is
    // enough.
    if (positiveText.empty() != negativeText.empty()) {
      const Columns& blank = positiveText.empty() ? columns.positive : columns.negative;
      return Fail(std::string(blank.what) + " " + ColumnsText(blank) +
                  " is blank while the other error is given");
    }
    if (!positiveText.empty()) {
      const std::optional<double> upper = MegaElectronVolts(positiveText);
      if (!upper) return notANumber(columns.positive, positiveText);
      const std::optional<double> lower = MegaElectronVolts(negativeText);
      if (!lower) return notANumber(columns.negative, negativeText);
      if (*upper < 0) {
        return Fail(std::string(columns.positive.what) + " " + ColumnsText(columns.positive) + " " +
                    std::string(positiveText) + " is below 0");
      }
      // The layout writes the lower error with its minus sign: "-1.0E-03" reads as -1 MeV and is
      // stored as 1.
      if (*lower > 0) {
        return Fail(std::string(columns.negative.what) + " " + ColumnsText(columns.negative) + " " +
                    std::string(negativeText) + " is above 0");
      }
      // -0.0 as well as -x: the lower error is its size.
      measured.errors = ZqCatalogueMarks::Errors{*upper, 0.0 - *lower};
    }
    result = measured;
    return true;
  }

  ZqString sourceName;
  std::size_t number = 0;
  std::vector<Entry> entries;
  // Each code met so far, with the line that gave it.
  std::unordered_map<int, std::size_t> firstLineOf;
  ZqString error;
};

ZqMassWidthFile::ReadResult Refused(ZqString error) {
  ZqMassWidthFile::ReadResult result;
  result.error = std::move(error);
  return result;
}

}  // namespace

// Charges are used only when there is exactly one for each code, since otherwise they cannot be
// matched up. With two codes, name "pi" and charges "0" and "+", index 1 gives "pi+"; with a
// single charge both codes get plain "pi".
ZqString ZqMassWidthFile::Entry::NameOf(std::size_t index) const {
  if (charges.size() == codes.size() && index < charges.size()) return name + charges[index];
  return name;
}

ZqMassWidthFile::ReadResult ZqMassWidthFile::Read(std::istream& in, const ZqString& sourceName) {
  // The error texts are built inside the try as well, so running out of memory there also ends in
  // a result rather than an exception.
  try {
    ZqLineSource source(in);
    LineReader reader(sourceName);
    ZqLineSource::Line line;
    while (true) {
      const ZqLineSource::Status status = source.Next(line);
      if (status == ZqLineSource::Status::end) break;
      if (status == ZqLineSource::Status::failed) {
        // The reader has counted only the lines handed to it, so its number is that of the last
        // line that did arrive.
        return Refused(ZqPrintableText::Shown(sourceName) + ": cannot be read past line " +
                       std::to_string(reader.LineNumber()) +
                       (source.GetFailure().empty() ? "" : ": " + source.GetFailure()));
      }
      if (!reader.Read(line)) return Refused(reader.Error());
    }
    if (!reader.Finish()) return Refused(reader.Error());
    ReadResult result;
    result.read = true;
    // The reader is done with and about to go out of scope, so its list is moved rather than
    // copied.
    result.entries = std::move(reader.Entries());
    return result;
  } catch (...) {
    return FromException<ReadResult>(sourceName, "cannot be read");
  }
}
