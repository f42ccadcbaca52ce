#include "ZqHtmlPPReporter.hh"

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

ZqHtmlPPReporter::ZqHtmlPPReporter() = default;

ZqHtmlPPReporter::~ZqHtmlPPReporter() = default;

void ZqHtmlPPReporter::Print(const ZqString& option) { SparseOption(option); }

void ZqHtmlPPReporter::SparseOption(const ZqString&) {}

void ZqHtmlPPReporter::GenerateIndex() {}

void ZqHtmlPPReporter::GeneratePropertyTable(const ZqParticleDefinition*) {}

void ZqHtmlPPReporter::PrintHeader(std::ostream&) {}

void ZqHtmlPPReporter::PrintFooter(std::ostream&) {}
