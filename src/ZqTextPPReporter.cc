#include "ZqTextPPReporter.hh"

ZqTextPPReporter::ZqTextPPReporter() = default;

ZqTextPPReporter::~ZqTextPPReporter() = default;

void ZqTextPPReporter::Print(const ZqString& option) { SparseOption(option); }

void ZqTextPPReporter::SparseOption(const ZqString&) {}

void ZqTextPPReporter::GeneratePropertyTable(const ZqParticleDefinition*) {}
