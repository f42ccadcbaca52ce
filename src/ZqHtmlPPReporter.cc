/*
 * Writes the selected particles as HTML: an index with one row per record and a separate page per
 * particle. Print() takes the base directory and comment from the option, holds the directory
 * open, generates the index and then has the workspace write the pages through ComposePage(). Both
 * kinds of page are composed in the workspace's shared line writer before being handed over for
 * writing, so each composer sets its own number precision. Fixed markup comes from one MarkupRuns
 * object, and names, types and the comment pass through Escaped. GenerateIndex() and
 * GeneratePropertyTable() can also run on their own, using the base directory stored last.
 */
#include "ZqHtmlPPReporter.hh"

#include <array>
#include <cerrno>
#include <ostream>
#include <string_view>

#include "ZqDaughterName.hh"
#include "ZqDecayTable.hh"
#include "ZqLineWriter.hh"
#include "ZqParticleDefinition.hh"
#include "ZqParticleFiles.hh"
#include "ZqParticlePropertyData.hh"
#include "ZqParticleTable.hh"
#include "ZqReporterWorkspace.hh"
#include "ZqVDecayChannel.hh"

// This tag is left open on purpose: TableStart() adds the quoted width and the closing bracket.
const ZqString ZqHtmlPPReporter::sTABLE = "<TABLE WIDTH=";
const ZqString ZqHtmlPPReporter::eTABLE = "</TABLE>";
const ZqString ZqHtmlPPReporter::sTR = "<TR>";
const ZqString ZqHtmlPPReporter::eTR = "</TR>";
const ZqString ZqHtmlPPReporter::sTD = "<TD>";
const ZqString ZqHtmlPPReporter::eTD = "</TD>";
const ZqString ZqHtmlPPReporter::sB = "<B>";
const ZqString ZqHtmlPPReporter::eB = "</B>";
const ZqString ZqHtmlPPReporter::sLFONT = "<FONT SIZE = +1>";
const ZqString ZqHtmlPPReporter::eLFONT = "</FONT>";
const ZqString ZqHtmlPPReporter::sSYMBOL = "<FONT FACE = \"symbol\" >";
const ZqString ZqHtmlPPReporter::eSYMBOL = "</FONT>";
const ZqString ZqHtmlPPReporter::sSUP = "<SUP>";
const ZqString ZqHtmlPPReporter::eSUP = "</SUP>";
const ZqString ZqHtmlPPReporter::sSUB = "<SUB>";
const ZqString ZqHtmlPPReporter::eSUB = "</SUB>";

namespace {

constexpr const char* pageExtension = ".html";
// Names both the file GenerateIndex() writes and the target of each page's back link, so the two
// cannot drift apart.
const ZqString indexFileName = "index.html";

// The lines carry no line feeds; both WriteLines() overloads add them.
constexpr std::array<std::string_view, 7> headerLines = {
    "<HTML>",
    "<HEAD>",
    " <META HTTP-EQUIV=\" Content-Type\" CONTENT=\"text/html; charset=iso-8859-1\">",
    " <TITLE>Zelqar Particle List </TITLE>",
    "</HEAD>",
    "<! -- Generated automatically by Zelqar,  -- !>",
    "<BODY>"};
constexpr std::array<std::string_view, 3> footerLines = {"<HR>", "</BODY>", "</HTML>"};

// Catalogue names and the caller's comment are arbitrary bytes; escaping the
// four markup characters keeps them from opening tags, closing the comment or
// leaving an attribute value.
struct Escaped {
  std::string_view text;
};

// Copies plain stretches whole and replaces one special character per turn: "a<b" goes out as "a",
// the entity for the bracket, then "b". Other bytes pass unchanged, and empty text writes nothing.
ZqLineWriter& operator<<(ZqLineWriter& out, Escaped escaped) {
  std::string_view rest = escaped.text;
  while (!rest.empty()) {
    const std::size_t special = rest.find_first_of("&<>\"");
    // With no special character left, substr() takes npos as its length and writes the whole
    // remainder before the loop ends.
    out << rest.substr(0, special);
    if (special == std::string_view::npos) break;
    switch (rest[special]) {
      case '&':
        out << "&amp;";
        break;
      case '<':
        out << "&lt;";
        break;
      case '>':
        out << "&gt;";
        break;
      // Only the double quote can arrive here, since the search stops at just four characters.
      default:
        out << "&quot;";
    }
    rest.remove_prefix(special + 1);
  }
  return out;
}

// A relative link whose first segment holds a colon would be read as a URL
// with a scheme of that name ("javascript:..."); "./" keeps it a file name.
// `fileName` is scratch space that the caller keeps from one link to the
// next.
void WritePageLink(ZqLineWriter& out, ZqString& fileName, const ZqString& particleName) {
  // AppendFileName() adds to what is there, so the previous link's name has to go first.
  fileName.clear();
  ZqParticleFiles::AppendFileName(fileName, particleName, pageExtension);
  // Without a slash, find() gives npos, which is larger than any position, so a colon anywhere
  // counts. "a:b.html" gets the prefix, while "a/b:c.html" does not, its colon being in the second
  // segment.
  const auto colon = fileName.find(':');
  if (colon != ZqString::npos && colon < fileName.find('/')) out << "./";
  // The name lands inside a quoted attribute, where a bare quote would end the link early.
  out << Escaped{fileName};
}

// Each line ends in its line feed and is flushed on its own, as every line
// of a page is.
template <std::size_t count>
void WriteLines(ZqLineWriter& out, const std::array<std::string_view, count>& lines) {
  for (const std::string_view line : lines) {
    out << line;
    out.EndLine();
  }
}

// The stream form serves PrintHeader() and PrintFooter(), which write to a stream of the caller's
// choosing.
template <std::size_t count>
void WriteLines(std::ostream& out, const std::array<std::string_view, count>& lines) {
  for (const std::string_view line : lines) {
    out << line << '\n';
    out.flush();
  }
}

// The runs of markup that stand between two values of a page, each made
// once from the markup constants so that a page appends each in one piece.
struct MarkupRuns {
  using R = ZqHtmlPPReporter;
  static ZqString TableStart(const char* width) { return R::sTABLE + '"' + width + '"' + " > "; }
  // Opens a row, writes the bold label in its first cell and leaves the second cell open. The
  // value must follow, and then a run that closes both cell and row, such as rowEnd.
  static ZqString LabelCell(const char* label) {
    return R::sTR + R::sTD + R::sB + label + R::eB + R::eTD + R::sTD;
  }
  // The unit text brings the opening bracket and this run the closing one, after the superscript;
  // it also ends the cell and row that LabelCell() opened.
  static ZqString UnitsCell(const char* unit) {
    return ZqString(unit) + R::sSUP + "2" + R::eSUP + "]" + R::eTD + R::eTR;
  }

  const ZqString tableStart40 = TableStart("40%");
  const ZqString tableStart60 = TableStart("60%");
  const ZqString tableStart80 = TableStart("80%");
  const ZqString cellEnd = R::eTD;
  const ZqString rowEnd = R::eTD + R::eTR;
  const ZqString tableEnd = R::eTABLE;

  // Index page.
  const ZqString indexHeadingRow = [] {
    ZqString row = R::sTR;
    for (const char* heading : {"Code", "Name", "Mass", "Charge", "Life Time", "Anti-Particle"}) {
      row += R::sTD + R::sLFONT + heading + R::eLFONT + R::eTD;
    }
    return row + R::eTR;
  }();
  // Six cells to match the six headings: units stand under Mass and Life Time, blanks under the
  // others. A column added to one row has to be added to the other.
  const ZqString indexUnitsRow = R::sTR + R::sTD + " " + R::eTD + R::sTD + " " + R::eTD + R::sTD +
                                 " [GeV/c" + R::sSUP + "2" + R::eSUP + "]" + R::eTD + R::sTD + " " +
                                 R::eTD + R::sTD + " [ns]" + R::eTD + R::sTD + " " + R::eTD +
                                 R::eTR;
  const ZqString rowStart = R::sTR;
  const ZqString rowClose = R::eTR;
  const ZqString cellStart = R::sTD;
  // Leaves the cell, the anchor and the quoted attribute open. The link target, linkMiddle, the
  // visible name and linkEnd must follow in that order.
  const ZqString linkStart = R::sTD + "<A HREF=\"";
  const ZqString linkMiddle = "\">";
  const ZqString linkEnd = "</A>" + R::eTD;

  // Particle page.
  const ZqString encodingLabel = LabelCell("PDG encoding");
  const ZqString typeLabel = LabelCell("Type");
  const ZqString massLabel = LabelCell("Mass");
  const ZqString widthLabel = LabelCell("Width");
  const ZqString massUnit = UnitsCell(" [GeV/c");
  const ZqString quantumNumbersLabel =
      R::sTR + R::sTD + R::sB + "I J" + R::sSUP + "PC" + R::eSUP + R::eB + R::eTD + R::sTD;
  const ZqString paritiesStart = R::sSUP + R::sSYMBOL;
  const ZqString paritiesEnd = R::eSYMBOL + R::eSUP + R::eTD + R::eTR;
  const ZqString chargeLabel = LabelCell("Charge");
  const ZqString momentLabel = LabelCell("Magnetic Moment");
  const ZqString momentUnit = "[MeV/T]" + R::eTD + R::eTR;
  const ZqString momentUndefined = " not defined " + R::eTD + R::eTR;
  const ZqString lifetimeLabel = LabelCell("Life Time");
  // Closes the cell but not the row, unlike momentUnit; ComposePage() ends the row with rowClose.
  const ZqString lifetimeUnit = "[sec]" + R::eTD;
  const ZqString quarkHeadingRow = [] {
    ZqString row = R::sTR;
    for (const char* heading : {"flavour ", " quark ", " anti-quark "}) {
      row += R::sTD + R::sB + heading + R::eB + R::eTD;
    }
    return row + R::eTR;
  }();
  // One row start per flavour, from the label up to the open cell for the quark count. The array's
  // size also sets how many flavours ComposePage() asks for.
  const std::array<ZqString, 6> quarkRowStarts = [] {
    std::array<ZqString, 6> starts;
    // The order is the flavour index passed to GetQuarkContent() and GetAntiQuarkContent(): 0 is
    // "d" and 5 is "b" followed by "t" at the end, so reordering the names would mislabel the
    // counts.
    const char* const quarkName[] = {"d", "u", "s", "c", "b", "t"};
    for (std::size_t flavour = 0; flavour < starts.size(); ++flavour) {
      starts[flavour] =
          R::sTR + R::sTD + R::sB + quarkName[flavour] + R::eB + R::eTD + R::sTD + R::sB;
    }
    return starts;
  }();
  const ZqString quarkCellBetween = R::eB + R::eTD + R::sTD + R::sB;
  const ZqString quarkRowEnd = R::eB + R::eTD + R::eTR;
  const ZqString decayHeadingRow = R::sTR + R::sTD + R::sB + "BR" + R::eB + R::eTD + R::sTD +
                                   R::sB + "kinematics" + R::eB + R::eTD + R::eTR;
  const ZqString cellBetween = R::eTD + R::sTD;
  const ZqString backLink = R::sB + "<A HREF=\"" + indexFileName + "\">back to index</A>" + R::eB;
};

// Made on first use, after every markup constant has been set.
const MarkupRuns& Runs() {
  // A local static is built once even when threads meet here. If building it throws, the next call
  // tries again.
  static const MarkupRuns runs;
  return runs;
}

// Takes twice the isospin, so that halves stay integers: 1 gives "1/2", 2 gives "1" and 0 gives
// "0". A negative value writes blanks as wide as "1/2 ", keeping the spin apart from the cell's
// start.
void WriteIsospin(ZqLineWriter& out, int doubledIsospin) {
  if (doubledIsospin < 0) {
    out << "    ";
  } else if (doubledIsospin == 1) {
    out << "1/2 ";
  } else if (doubledIsospin == 3) {
    out << "3/2 ";
  } else {
    out << doubledIsospin / 2 << ' ';
  }
}

void WriteSpin(ZqLineWriter& out, int doubledSpin) {
  // Odd values from 1 to 13 are written as fractions: 3 gives "3/2", while 2 takes the other
  // branch and gives "1".
  if (doubledSpin > 0 && doubledSpin <= 13 && doubledSpin % 2 == 1) {
    out << doubledSpin << "/2";
  } else {
    out << doubledSpin / 2;
  }
}

const char* ParitySign(int parity) {
  if (parity == +1) return "+";
  if (parity == -1) return "-";
  // Any other value still takes one character, so the second sign remains recognisable as the C
  // parity.
  return " ";
}

// The page of one particle, after the lines composed so far.
void ComposePage(ZqLineWriter& out, const ZqParticleDefinition& particle) {
  const MarkupRuns& runs = Runs();
  // GenerateIndex() sets six digits on the same writer, so a page has to set its own precision.
  out.SetPrecision(7);

  out.EndLine();
  WriteLines(out, headerLines);
  out << "<H2>" << Escaped{particle.GetParticleName()} << "</H2>";
  out.EndLine();
  out << "<HR>";
  out.EndLine();

  out << runs.tableStart40;
  out.EndLine();
  out << runs.encodingLabel << particle.GetPDGEncoding() << runs.rowEnd;
  out.EndLine();
  out << runs.typeLabel << Escaped{particle.GetParticleType()} << runs.rowEnd;
  out.EndLine();
  out << runs.tableEnd;
  out.EndLine();
  out << "<HR>";
  out.EndLine();

  out << runs.tableStart60;
  out.EndLine();
  // Dividing by 1000 turns MeV into GeV: 938.272 is shown as 0.938272. The width below is
  // converted in the same way.
  out << runs.massLabel << particle.GetMass() / 1000.0 << runs.massUnit;
  out.EndLine();
  out << runs.widthLabel << particle.GetWidth() / 1000.0 << runs.massUnit;
  out.EndLine();
  out << runs.quantumNumbersLabel;
  WriteIsospin(out, particle.GetDoubledIsospin());
  WriteSpin(out, particle.GetDoubledSpin());
  out << runs.paritiesStart << ParitySign(particle.GetParity()) << ParitySign(particle.GetCParity())
      << runs.paritiesEnd;
  out.EndLine();
  out << runs.chargeLabel << particle.GetCharge() << runs.rowEnd;
  out.EndLine();

  const double magneticMoment = particle.GetMagneticMoment();
  // Exactly zero counts as not defined, so the page never shows a zero moment as a number.
  if (magneticMoment != 0.0) {
    out << runs.momentLabel << magneticMoment * 0.001 << runs.momentUnit;
  } else {
    out << runs.momentLabel << runs.momentUndefined;
  }
  out.EndLine();

  const double lifetime = particle.GetLifetime();
  // Only a positive lifetime is shown as a number, converted from nanoseconds to seconds: 2196.98
  // becomes 2.19698e-06. Zero and negative values are described by a word instead.
  if (lifetime > 0.0) {
    out << runs.lifetimeLabel << lifetime / 1e9 << runs.lifetimeUnit;
    out.EndLine();
    // lifetimeUnit closed only the cell, so the row is closed here, on a line of its own.
    out << runs.rowClose;
  } else {
    // The order decides: a particle that reports itself both stable and short-lived is called
    // stable.
    const char* word = particle.IsStable()       ? "stable"
                       : particle.IsShortLived() ? "short-lived"
                                                 : "not Defined";
    out << runs.lifetimeLabel << word << runs.rowEnd;
  }
  out.EndLine();
  out << runs.tableEnd;
  out.EndLine();
  out << "<HR>";
  out.EndLine();

  out << "<H2> Quark Content </H2>";
  out.EndLine();
  out << runs.tableStart60;
  out.EndLine();
  out << runs.quarkHeadingRow;
  // These rows go out without EndLine() between them, so all six flavours and the table's end
  // share one line of the file.
  for (int flavour = 0; flavour < static_cast<int>(runs.quarkRowStarts.size()); ++flavour) {
    out << runs.quarkRowStarts[static_cast<std::size_t>(flavour)]
        << particle.GetQuarkContent(flavour) << runs.quarkCellBetween
        << particle.GetAntiQuarkContent(flavour) << runs.quarkRowEnd;
  }
  out << runs.tableEnd;
  out.EndLine();
  out << "<HR>";
  out.EndLine();

  // Without a decay table the whole section is left out, heading included.
  if (const ZqDecayTable* decayTable = particle.GetDecayTable()) {
    out << "<H2> Decay Table </H2>";
    out.EndLine();
    out << runs.tableStart80;
    out.EndLine();
    out << runs.decayHeadingRow;
    for (int index = 0; index < decayTable->GetChannelCount(); ++index) {
      ZqVDecayChannel* channel = decayTable->GetDecayChannel(index);
      // An empty slot is skipped before its row is opened, so it leaves no trace in the table.
      if (!channel) continue;
      out << runs.rowStart;
      out.EndLine();
      out << runs.cellStart << channel->GetBR() << runs.cellBetween
          << Escaped{channel->GetKinematicsName()};
      // Each daughter adds a cell of its own, so rows differ in length and run past the two
      // headings. The separator closes the previous cell and opens the next; rowEnd closes the
      // last one.
      for (int daughter = 0; daughter < channel->GetNumberOfDaughters(); ++daughter) {
        out << runs.cellBetween << Escaped{ZqDaughterName(*channel, daughter)};
      }
      out << runs.rowEnd;
      out.EndLine();
    }
    out << runs.tableEnd;
    out.EndLine();
    out << "<HR>";
    out.EndLine();
  }

  out << runs.backLink;
  out.EndLine();
  WriteLines(out, footerLines);
}

}  // namespace

struct ZqHtmlPPReporter::Workspace : ZqReporterWorkspace {
  // The name of the page that a link of the index leads to.
  ZqString linkTarget;
};

ZqHtmlPPReporter::ZqHtmlPPReporter() : workspace(std::make_unique<Workspace>()) {}

// Defined here because the workspace's owning pointer can delete a Workspace only where the type
// is complete.
ZqHtmlPPReporter::~ZqHtmlPPReporter() = default;

// No library operation lets an exception out: should composing run out of
// memory, the pages replaced so far stay whole and the one in progress is
// removed.
void ZqHtmlPPReporter::Print(const ZqString& option) try {
  // Clearing first makes the list of unwritten files describe this Print() alone.
  workspace->ClearUnwritten();
  // The option has to be read before the next line, which opens the directory it names.
  SparseOption(option);
  // Held across the index and all the pages, so both go to the same open directory even if its
  // path is renamed meanwhile.
  const ZqBaseDirectory::InUse directory(workspace->directory, baseDirectory);
  GenerateIndex();
  // A particle of negative encoding gets no page.
  workspace->WriteParticleFiles(recordList, baseDirectory, pageExtension,
                                [](ZqLineWriter& lines, const ZqParticleDefinition& particle) {
                                  if (particle.GetPDGEncoding() < 0) return false;
                                  ComposePage(lines, particle);
                                  return true;
                                });
} catch (...) {
  // The file being replaced, kept from one file to the next, is removed now.
  workspace->file.Abandon();
}

void ZqHtmlPPReporter::SparseOption(const ZqString& option) {
  // The directory and the comment stay set after Print() returns, and later direct calls of
  // GenerateIndex() or GeneratePropertyTable() use them.
  baseDirectory = ZqParticleFiles::BaseDirectory(option);
  comment = ZqParticleFiles::OptionToken(option, 2);
}

void ZqHtmlPPReporter::PrintHeader(std::ostream& out) { WriteLines(out, headerLines); }

void ZqHtmlPPReporter::PrintFooter(std::ostream& out) { WriteLines(out, footerLines); }

// The list belongs to the workspace, and the next Print() clears it, so a caller that needs it
// longer takes a copy.
const std::vector<ZqString>& ZqHtmlPPReporter::GetUnwrittenFiles() const {
  return workspace->UnwrittenPaths();
}

const std::vector<ZqParticleFiles::UnwrittenFile>& ZqHtmlPPReporter::GetUnwrittenFileReasons()
    const {
  return workspace->UnwrittenFiles();
}

// Catches its own exceptions, so a failure here does not stop Print() from going on to the
// particle pages.
void ZqHtmlPPReporter::GenerateIndex() try {
  // Within Print() the directory is already open and this object does nothing; on a direct call it
  // opens the directory and closes it on return.
  const ZqBaseDirectory::InUse directory(workspace->directory, baseDirectory);
  const MarkupRuns& runs = Runs();
  ZqLineWriter& out = workspace->lines;
  // The writer is shared with the particle pages and may still hold the lines of an earlier one.
  out.Clear();
  // The index keeps a stream's default precision of six digits.
  out.SetPrecision(6);

  WriteLines(out, headerLines);
  out << "<! -- " << Escaped{comment} << " -- !> ";
  out.EndLine();
  out.EndLine();
  out << runs.tableStart80;
  out.EndLine();
  out << runs.indexHeadingRow;
  out.EndLine();
  out << runs.indexUnitsRow;
  out.EndLine();

  const ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  for (const ZqParticlePropertyData* record : recordList) {
    const int encoding = record->GetPDGEncoding();
    // The same test as in Print(), so the index does not link to a page that is left out for its
    // negative encoding.
    if (encoding < 0) continue;
    const ZqString& name = record->GetParticleName();
    out << runs.rowStart;
    out.EndLine();
    out << runs.cellStart << encoding << runs.cellEnd;
    out.EndLine();
    out << runs.linkStart;
    WritePageLink(out, workspace->linkTarget, name);
    out << runs.linkMiddle << Escaped{name} << runs.linkEnd;
    out.EndLine();
    // Index values come from the property record, whereas ComposePage() reads the particle
    // definition itself.
    out << runs.cellStart << record->GetMass() / 1000.0 << runs.cellEnd;
    out.EndLine();
    out << runs.cellStart << record->GetCharge() << runs.cellEnd;
    out.EndLine();
    // Written unscaled, in the nanoseconds the units row announces; the particle's own page shows
    // seconds.
    out << runs.cellStart << record->GetLifetime() << runs.cellEnd;
    out.EndLine();
    const int antiEncoding = record->GetAntiPDGEncoding();
    // Zero means that no antiparticle is recorded, and an equal encoding that the particle is its
    // own. In both cases, and when the catalogue lacks the antiparticle, the row ends after five
    // cells.
    if (antiEncoding != 0 && antiEncoding != encoding) {
      if (const ZqParticleDefinition* anti = catalogue->FindParticle(antiEncoding)) {
        out << runs.cellStart << Escaped{anti->GetParticleName()} << runs.cellEnd;
        out.EndLine();
      }
    }
    out << runs.rowClose;
    out.EndLine();
  }

  out << runs.tableEnd;
  out.EndLine();
  WriteLines(out, footerLines);
  // Writing starts only once the whole index is composed, so an exception while composing comes
  // before this call.
  workspace->WriteFile(baseDirectory, indexFileName, 0, out.LineCount());
} catch (...) {
  // The file being replaced, kept from one file to the next, is removed now.
  workspace->file.Abandon();
  // Noting the failure builds strings and may run out of memory too; the inner handler keeps that
  // exception from leaving the function.
  try {
    // Whatever was thrown, the index is listed with the system's out-of-memory text.
    workspace->NoteUnwritten(baseDirectory + indexFileName, ZqBaseDirectory::ErrorText(ENOMEM));
  } catch (...) {
  }
}

void ZqHtmlPPReporter::GeneratePropertyTable(const ZqParticleDefinition* particle) try {
  // Leaves before the directory is opened, so a null particle or a negative encoding touches
  // neither the disk nor the shared lines.
  if (!particle || particle->GetPDGEncoding() < 0) return;
  const ZqBaseDirectory::InUse directory(workspace->directory, baseDirectory);
  // Drops what the last page or index left in the shared writer, so that the line count passed
  // below covers this page alone.
  workspace->lines.Clear();
  // A page that cannot be written, a name that would lead out of the base
  // directory included, is composed all the same, into nothing: the
  // daughters of its channels are looked up as for any page.
  ComposePage(workspace->lines, *particle);
  workspace->WriteParticleFile(baseDirectory, particle->GetParticleName(), pageExtension, 0,
                               workspace->lines.LineCount());
} catch (...) {
  // The file being replaced, kept from one file to the next, is removed now.
  workspace->file.Abandon();
}
