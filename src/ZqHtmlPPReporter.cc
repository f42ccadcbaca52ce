#include "ZqHtmlPPReporter.hh"

#include <array>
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
const ZqString indexFileName = "index.html";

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

ZqLineWriter& operator<<(ZqLineWriter& out, Escaped escaped) {
  std::string_view rest = escaped.text;
  while (!rest.empty()) {
    const std::size_t special = rest.find_first_of("&<>\"");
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
      default:
        out << "&quot;";
    }
    rest.remove_prefix(special + 1);
  }
  return out;
}

// A relative link whose first segment holds a colon would be read as a URL
// with a scheme of that name ("javascript:..."); "./" keeps it a file name.
ZqString RelativeLink(const ZqString& fileName) {
  const auto colon = fileName.find(':');
  if (colon != ZqString::npos && colon < fileName.find('/')) return "./" + fileName;
  return fileName;
}

ZqString PageLink(const ZqString& particleName) {
  return RelativeLink(ZqParticleFiles::FileName(particleName, pageExtension));
}

void WriteTableStart(ZqLineWriter& out, const char* width) {
  out << ZqHtmlPPReporter::sTABLE << '"' << width << '"' << " > ";
  out.EndLine();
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

template <std::size_t count>
void WriteLines(std::ostream& out, const std::array<std::string_view, count>& lines) {
  for (const std::string_view line : lines) {
    out << line << '\n';
    out.flush();
  }
}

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
  if (doubledSpin > 0 && doubledSpin <= 13 && doubledSpin % 2 == 1) {
    out << doubledSpin << "/2";
  } else {
    out << doubledSpin / 2;
  }
}

const char* ParitySign(int parity) {
  if (parity == +1) return "+";
  if (parity == -1) return "-";
  return " ";
}

}  // namespace

struct ZqHtmlPPReporter::Workspace : ZqReporterWorkspace {};

ZqHtmlPPReporter::ZqHtmlPPReporter() : workspace(std::make_unique<Workspace>()) {}

ZqHtmlPPReporter::~ZqHtmlPPReporter() = default;

void ZqHtmlPPReporter::Print(const ZqString& option) {
  workspace->ClearUnwritten();
  SparseOption(option);
  const ZqBaseDirectory::InUse directory(workspace->directory, baseDirectory);
  GenerateIndex();
  const ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  for (const ZqParticlePropertyData* record : recordList) {
    // A record outlives its particle's removal from the catalogue; such a
    // record keeps its index row but has no definition to write a page from.
    const ZqParticleDefinition* particle = catalogue->FindParticle(record->GetParticleName());
    if (particle) GeneratePropertyTable(particle);
  }
}

void ZqHtmlPPReporter::SparseOption(const ZqString& option) {
  baseDirectory = ZqParticleFiles::BaseDirectory(option);
  comment = ZqParticleFiles::OptionToken(option, 2);
}

void ZqHtmlPPReporter::PrintHeader(std::ostream& out) { WriteLines(out, headerLines); }

void ZqHtmlPPReporter::PrintFooter(std::ostream& out) { WriteLines(out, footerLines); }

const std::vector<ZqString>& ZqHtmlPPReporter::GetUnwrittenFiles() const {
  return workspace->UnwrittenPaths();
}

const std::vector<ZqParticleFiles::UnwrittenFile>& ZqHtmlPPReporter::GetUnwrittenFileReasons()
    const {
  return workspace->UnwrittenFiles();
}

void ZqHtmlPPReporter::GenerateIndex() {
  const ZqBaseDirectory::InUse directory(workspace->directory, baseDirectory);
  ZqBaseDirectory::Place place;
  ZqReplacementFile file;
  // A page that cannot be written is composed all the same, into nothing.
  workspace->BeginFile(file, place, indexFileName);
  // The index keeps a stream's default precision of six digits.
  ZqLineWriter out(file, workspace->line, 6);

  WriteLines(out, headerLines);
  out << "<! -- " << Escaped{comment} << " -- !> ";
  out.EndLine();
  out.EndLine();
  WriteTableStart(out, "80%");

  out << sTR;
  for (const char* heading : {"Code", "Name", "Mass", "Charge", "Life Time", "Anti-Particle"}) {
    out << sTD << sLFONT << heading << eLFONT << eTD;
  }
  out << eTR;
  out.EndLine();

  out << sTR;
  out << sTD << " " << eTD << sTD << " " << eTD;
  out << sTD << " [GeV/c" << sSUP << "2" << eSUP << "]" << eTD;
  out << sTD << " " << eTD << sTD << " [ns]" << eTD << sTD << " " << eTD;
  out << eTR;
  out.EndLine();

  const ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  for (const ZqParticlePropertyData* record : recordList) {
    const int encoding = record->GetPDGEncoding();
    if (encoding < 0) continue;
    const ZqString& name = record->GetParticleName();
    out << sTR;
    out.EndLine();
    out << sTD << encoding << eTD;
    out.EndLine();
    out << sTD << "<A HREF=" << '"' << Escaped{PageLink(name)} << '"' << ">" << Escaped{name}
        << "</A>" << eTD;
    out.EndLine();
    out << sTD << record->GetMass() / 1000.0 << eTD;
    out.EndLine();
    out << sTD << record->GetCharge() << eTD;
    out.EndLine();
    out << sTD << record->GetLifetime() << eTD;
    out.EndLine();
    const int antiEncoding = record->GetAntiPDGEncoding();
    if (antiEncoding != 0 && antiEncoding != encoding) {
      if (const ZqParticleDefinition* anti = catalogue->FindParticle(antiEncoding)) {
        out << sTD << Escaped{anti->GetParticleName()} << eTD;
        out.EndLine();
      }
    }
    out << eTR;
    out.EndLine();
  }

  out << eTABLE;
  out.EndLine();
  WriteLines(out, footerLines);
  if (!file.Commit()) workspace->NoteUnwritten(baseDirectory + indexFileName, file.Reason());
}

void ZqHtmlPPReporter::GeneratePropertyTable(const ZqParticleDefinition* particle) {
  if (!particle || particle->GetPDGEncoding() < 0) return;
  static const std::array<const char*, 6> quarkName = {"d", "u", "s", "c", "b", "t"};

  const ZqString& name = particle->GetParticleName();
  const ZqBaseDirectory::InUse directory(workspace->directory, baseDirectory);
  ZqBaseDirectory::Place place;
  ZqReplacementFile file;
  // A page that cannot be written, a name that would lead out of the base
  // directory included, is composed all the same, into nothing: the
  // daughters of its channels are looked up as for any page.
  workspace->BeginParticleFile(file, place, name, pageExtension);
  ZqLineWriter out(file, workspace->line, 7);

  out.EndLine();
  WriteLines(out, headerLines);
  out << "<H2>" << Escaped{name} << "</H2>";
  out.EndLine();
  out << "<HR>";
  out.EndLine();

  WriteTableStart(out, "40%");
  out << sTR << sTD << sB << "PDG encoding" << eB << eTD << sTD << particle->GetPDGEncoding() << eTD
      << eTR;
  out.EndLine();
  out << sTR << sTD << sB << "Type" << eB << eTD << sTD << Escaped{particle->GetParticleType()}
      << eTD << eTR;
  out.EndLine();
  out << eTABLE;
  out.EndLine();
  out << "<HR>";
  out.EndLine();

  WriteTableStart(out, "60%");
  out << sTR << sTD << sB << "Mass" << eB << eTD << sTD << particle->GetMass() / 1000.0 << " [GeV/c"
      << sSUP << "2" << eSUP << "]" << eTD << eTR;
  out.EndLine();
  out << sTR << sTD << sB << "Width" << eB << eTD << sTD << particle->GetWidth() / 1000.0
      << " [GeV/c" << sSUP << "2" << eSUP << "]" << eTD << eTR;
  out.EndLine();
  out << sTR << sTD << sB << "I J" << sSUP << "PC" << eSUP << eB << eTD << sTD;
  WriteIsospin(out, particle->GetDoubledIsospin());
  WriteSpin(out, particle->GetDoubledSpin());
  out << sSUP << sSYMBOL << ParitySign(particle->GetParity()) << ParitySign(particle->GetCParity())
      << eSYMBOL << eSUP << eTD << eTR;
  out.EndLine();
  out << sTR << sTD << sB << "Charge" << eB << eTD << sTD << particle->GetCharge() << eTD << eTR;
  out.EndLine();

  out << sTR << sTD << sB << "Magnetic Moment" << eB << eTD;
  const double magneticMoment = particle->GetMagneticMoment();
  if (magneticMoment != 0.0) {
    out << sTD << magneticMoment * 0.001 << "[MeV/T]" << eTD << eTR;
  } else {
    out << sTD << " not defined " << eTD << eTR;
  }
  out.EndLine();

  out << sTR << sTD << sB << "Life Time" << eB << eTD;
  const double lifetime = particle->GetLifetime();
  if (lifetime > 0.0) {
    out << sTD << lifetime / 1e9 << "[sec]" << eTD;
    out.EndLine();
    out << eTR;
  } else {
    const char* word = particle->IsStable()       ? "stable"
                       : particle->IsShortLived() ? "short-lived"
                                                  : "not Defined";
    out << sTD << word << eTD << eTR;
  }
  out.EndLine();
  out << eTABLE;
  out.EndLine();
  out << "<HR>";
  out.EndLine();

  out << "<H2>"
      << " Quark Content "
      << "</H2>";
  out.EndLine();
  WriteTableStart(out, "60%");
  out << sTR;
  for (const char* heading : {"flavour ", " quark ", " anti-quark "}) {
    out << sTD << sB << heading << eB << eTD;
  }
  out << eTR;
  for (int flavour = 0; flavour < static_cast<int>(quarkName.size()); ++flavour) {
    out << sTR << sTD << sB << quarkName[static_cast<std::size_t>(flavour)] << eB << eTD << sTD
        << sB << particle->GetQuarkContent(flavour) << eB << eTD << sTD << sB
        << particle->GetAntiQuarkContent(flavour) << eB << eTD << eTR;
  }
  out << eTABLE;
  out.EndLine();
  out << "<HR>";
  out.EndLine();

  if (const ZqDecayTable* decayTable = particle->GetDecayTable()) {
    out << "<H2>"
        << " Decay Table "
        << "</H2>";
    out.EndLine();
    WriteTableStart(out, "80%");
    out << sTR << sTD << sB << "BR" << eB << eTD << sTD << sB << "kinematics" << eB << eTD << eTR;
    for (int index = 0; index < decayTable->GetChannelCount(); ++index) {
      ZqVDecayChannel* channel = decayTable->GetDecayChannel(index);
      if (!channel) continue;
      out << sTR;
      out.EndLine();
      out << sTD << channel->GetBR() << eTD << sTD << Escaped{channel->GetKinematicsName()} << eTD;
      for (int daughter = 0; daughter < channel->GetNumberOfDaughters(); ++daughter) {
        out << sTD << Escaped{ZqDaughterName(*channel, daughter)} << eTD;
      }
      out << eTR;
      out.EndLine();
    }
    out << eTABLE;
    out.EndLine();
    out << "<HR>";
    out.EndLine();
  }

  out << sB << "<A HREF=" << '"' << indexFileName << '"' << ">back to index</A>" << eB;
  out.EndLine();
  WriteLines(out, footerLines);
  if (!file.Commit()) {
    workspace->NoteUnwritten(ZqParticleFiles::FilePath(baseDirectory, name, pageExtension),
                             file.Reason());
  }
}
