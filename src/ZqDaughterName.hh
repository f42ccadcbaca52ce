#ifndef ZQ_DAUGHTER_NAME_HH
#define ZQ_DAUGHTER_NAME_HH

#include "ZqString.hh"

class ZqVDecayChannel;

// The name under which a reporter writes a channel's daughter: the resolved
// definition's particle name, or, where the catalogue holds no such
// particle, the name the channel was given, which still tells the reader
// what the particle decays into.
const ZqString& ZqDaughterName(ZqVDecayChannel& channel, int index);

#endif
