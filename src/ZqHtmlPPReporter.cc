#include "ZqHtmlPPReporter.hh"

#include <array>
#include <fstream>

#include "ZqDecayTable.hh"
#include "ZqParticleDefinition.hh"
#include "ZqParticleFiles.hh"
#include "ZqParticlePropertyData.hh"
#include "ZqParticleTable.hh"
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

const ZqString pageExtension = ".html";
const ZqString indexFileName = "index.html";

// Catalogue names and the caller's comment are arbitrary bytes; escaping the
// four markup characters keeps them from opening tags, closing the comment or
// leaving an attribute value.
ZqString Escaped(const ZqString& text) {
  ZqString escaped;
  escaped.reserve(text.size());
  for (const char character : text) {
    switch (character) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += character;
    }
  }
  return escaped;
}

// A relative link whose first segment holds a colon would be read as a URL
// with a scheme of that name ("javascript:..."); "./" keeps it a file name.
ZqString RelativeLink(const ZqString& fileName) {
  const auto colon = fileName.find(':');
  if (colon != ZqString::npos && colon < fileName.find('/')) return "./" + fileName;
  return fileName;
}

ZqString PageLink(const ZqString& particleName) {
  return Escaped(RelativeLink(ZqParticleFiles::FileName(particleName, pageExtension)));
}

ZqString TableStart(const char* width) {
  return ZqHtmlPPReporter::sTABLE + '"' + width + '"' + " > ";
}

ZqString IsospinText(int doubledIsospin) {
  if (doubledIsospin < 0) return "    ";
  if (doubledIsospin == 1) return "1/2 ";
  if (doubledIsospin == 3) return "3/2 ";
  return std::to_string(doubledIsospin / 2) + " ";
}

ZqString SpinText(int doubledSpin) {
  if (doubledSpin > 0 && doubledSpin <= 13 && doubledSpin % 2 == 1) {
    return std::to_string(doubledSpin) + "/2";
  }
  return std::to_string(doubledSpin / 2);
}

const char* ParitySign(int parity) {
  if (parity == +1) return "+";
  if (parity == -1) return "-";
  return " ";
}

// Closing flushes whatever is still buffered, so only after it does the
// stream tell whether every byte reached the file.
bool ClosedCleanly(std::ofstream& out) {
  out.close();
  return !out.fail();
}

}  // namespace

ZqHtmlPPReporter::ZqHtmlPPReporter() = default;

ZqHtmlPPReporter::~ZqHtmlPPReporter() = default;

void ZqHtmlPPReporter::Print(const ZqString& option) {
  unwrittenFiles.clear();
  SparseOption(option);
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

void ZqHtmlPPReporter::PrintHeader(std::ostream& out) {
  out << "<HTML>" << std::endl;
  out << "<HEAD>" << std::endl;
  out << " <META HTTP-EQUIV=" << '"' << " Content-Type" << '"' << " CONTENT=" << '"'
      << "text/html; charset=iso-8859-1" << '"' << ">" << std::endl;
  out << " <TITLE>Zelqar Particle List </TITLE>" << std::endl;
  out << "</HEAD>" << std::endl;
  out << "<! -- Generated automatically by Zelqar, "
      << " -- !>" << std::endl;
  out << "<BODY>" << std::endl;
}

void ZqHtmlPPReporter::PrintFooter(std::ostream& out) {
  out << "<HR>" << std::endl;
  out << "</BODY>" << std::endl;
  out << "</HTML>" << std::endl;
}

void ZqHtmlPPReporter::GenerateIndex() {
  const ZqString path = baseDirectory + indexFileName;
  std::ofstream out(path, std::ios::out | std::ios::trunc);
  out << std::scientific;

  PrintHeader(out);
  out << "<! -- " << Escaped(comment) << " -- !> " << std::endl;
  out << std::endl;
  out << TableStart("80%") << std::endl;

  out << sTR;
  for (const char* heading : {"Code", "Name", "Mass", "Charge", "Life Time", "Anti-Particle"}) {
    out << sTD << sLFONT << heading << eLFONT << eTD;
  }
  out << eTR << std::endl;

  out << sTR;
  for (const ZqString& units : {ZqString(" "), ZqString(" "), " [GeV/c" + sSUP + "2" + eSUP + "]",
                                ZqString(" "), ZqString(" [ns]"), ZqString(" ")}) {
    out << sTD << units << eTD;
  }
  out << eTR << std::endl;

  const ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  for (const ZqParticlePropertyData* record : recordList) {
    const int encoding = record->GetPDGEncoding();
    if (encoding < 0) continue;
    const ZqString& name = record->GetParticleName();
    out << sTR << std::endl;
    out << sTD << encoding << eTD << std::endl;
    out << sTD << "<A HREF=" << '"' << PageLink(name) << '"' << ">" << Escaped(name) << "</A>"
        << eTD << std::endl;
    out << sTD << record->GetMass() / 1000.0 << eTD << std::endl;
    out << sTD << record->GetCharge() << eTD << std::endl;
    out << sTD << record->GetLifetime() << eTD << std::endl;
    const int antiEncoding = record->GetAntiPDGEncoding();
    if (antiEncoding != 0 && antiEncoding != encoding) {
      if (const ZqParticleDefinition* anti = catalogue->FindParticle(antiEncoding)) {
        out << sTD << Escaped(anti->GetParticleName()) << eTD << std::endl;
      }
    }
    out << eTR << std::endl;
  }

  out << eTABLE << std::endl;
  PrintFooter(out);
  if (!ClosedCleanly(out)) unwrittenFiles.push_back(path);
}

void ZqHtmlPPReporter::GeneratePropertyTable(const ZqParticleDefinition* particle) {
  if (!particle || particle->GetPDGEncoding() < 0) return;
  static const std::array<const char*, 6> quarkName = {"d", "u", "s", "c", "b", "t"};

  const ZqString& name = particle->GetParticleName();
  const ZqString path = ZqParticleFiles::FilePath(baseDirectory, name, pageExtension);
  // A name that would lead out of the base directory is treated like a file
  // that cannot be opened: the page is composed into a closed stream, which
  // drops every write.
  std::ofstream out;
  if (ZqParticleFiles::StaysInBaseDirectory(baseDirectory, name)) {
    out.open(path, std::ios::out | std::ios::trunc);
  }
  out << std::scientific;
  out.precision(7);

  out << std::endl;
  PrintHeader(out);
  out << "<H2>" << Escaped(name) << "</H2>" << std::endl;
  out << "<HR>" << std::endl;

  out << TableStart("40%") << std::endl;
  out << sTR << sTD << sB << "PDG encoding" << eB << eTD << sTD << particle->GetPDGEncoding() << eTD
      << eTR << std::endl;
  out << sTR << sTD << sB << "Type" << eB << eTD << sTD << Escaped(particle->GetParticleType())
      << eTD << eTR << std::endl;
  out << eTABLE << std::endl;
  out << "<HR>" << std::endl;

  const ZqString massUnits = " [GeV/c" + sSUP + "2" + eSUP + "]";
  out << TableStart("60%") << std::endl;
  out << sTR << sTD << sB << "Mass" << eB << eTD << sTD << particle->GetMass() / 1000.0 << massUnits
      << eTD << eTR << std::endl;
  out << sTR << sTD << sB << "Width" << eB << eTD << sTD << particle->GetWidth() / 1000.0
      << massUnits << eTD << eTR << std::endl;
  out << sTR << sTD << sB << "I J" << sSUP << "PC" << eSUP << eB << eTD << sTD
      << IsospinText(particle->GetDoubledIsospin()) << SpinText(particle->GetDoubledSpin()) << sSUP
      << sSYMBOL << ParitySign(particle->GetParity()) << ParitySign(particle->GetCParity())
      << eSYMBOL << eSUP << eTD << eTR << std::endl;
  out << sTR << sTD << sB << "Charge" << eB << eTD << sTD << particle->GetCharge() << eTD << eTR
      << std::endl;

  out << sTR << sTD << sB << "Magnetic Moment" << eB << eTD;
  const double magneticMoment = particle->GetMagneticMoment();
  if (magneticMoment != 0.0) {
    out << sTD << magneticMoment * 0.001 << "[MeV/T]" << eTD << eTR << std::endl;
  } else {
    out << sTD << " not defined " << eTD << eTR << std::endl;
  }

  out << sTR << sTD << sB << "Life Time" << eB << eTD;
  const double lifetime = particle->GetLifetime();
  if (lifetime > 0.0) {
    out << sTD << lifetime / 1e9 << "[sec]" << eTD << std::endl;
    out << eTR << std::endl;
  } else {
    const char* word = particle->IsStable()       ? "stable"
                       : particle->IsShortLived() ? "short-lived"
                                                  : "not Defined";
    out << sTD << word << eTD << eTR << std::endl;
  }
  out << eTABLE << std::endl;
  out << "<HR>" << std::endl;

  out << "<H2>"
      << " Quark Content "
      << "</H2>" << std::endl;
  out << TableStart("60%") << std::endl;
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
  out << eTABLE << std::endl;
  out << "<HR>" << std::endl;

  if (const ZqDecayTable* decayTable = particle->GetDecayTable()) {
    out << "<H2>"
        << " Decay Table "
        << "</H2>" << std::endl;
    out << TableStart("80%") << std::endl;
    out << sTR << sTD << sB << "BR" << eB << eTD << sTD << sB << "kinematics" << eB << eTD << eTR;
    for (int index = 0; index < decayTable->GetChannelCount(); ++index) {
      ZqVDecayChannel* channel = decayTable->GetDecayChannel(index);
      if (!channel) continue;
      out << sTR << std::endl;
      out << sTD << channel->GetBR() << eTD << sTD << Escaped(channel->GetKinematicsName()) << eTD;
      for (int daughter = 0; daughter < channel->GetNumberOfDaughters(); ++daughter) {
        const ZqParticleDefinition* definition = channel->GetDaughter(daughter);
        const ZqString& daughterName =
            definition ? definition->GetParticleName() : channel->GetDaughterName(daughter);
        out << sTD << Escaped(daughterName) << eTD;
      }
      out << eTR << std::endl;
    }
    out << eTABLE << std::endl;
    out << "<HR>" << std::endl;
  }

  out << sB << "<A HREF=" << '"' << indexFileName << '"' << ">back to index</A>" << eB << std::endl;
  PrintFooter(out);
  if (!ClosedCleanly(out)) unwrittenFiles.push_back(path);
}
