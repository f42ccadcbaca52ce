#include "ZqTextPPRetriever.hh"

ZqTextPPRetriever::ZqTextPPRetriever() = default;

ZqTextPPRetriever::~ZqTextPPRetriever() = default;

void ZqTextPPRetriever::Retrieve(const ZqString& option) { SparseOption(option); }

void ZqTextPPRetriever::SparseOption(const ZqString&) {}

bool ZqTextPPRetriever::ModifyPropertyTable(const ZqParticleDefinition*) { return false; }
