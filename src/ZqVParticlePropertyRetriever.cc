/*
 * Fetches the property table on construction and clears that same table on destruction.
 */
#include "ZqVParticlePropertyRetriever.hh"

#include "ZqParticlePropertyTable.hh"

ZqVParticlePropertyRetriever::ZqVParticlePropertyRetriever()
    : propertyTable(ZqParticlePropertyTable::GetParticlePropertyTable()) {}

ZqVParticlePropertyRetriever::~ZqVParticlePropertyRetriever() { propertyTable->Clear(); }
