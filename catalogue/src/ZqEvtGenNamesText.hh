#ifndef ZQ_EVTGEN_NAMES_TEXT_HH
#define ZQ_EVTGEN_NAMES_TEXT_HH

#include <string_view>

// The table data/ZqEvtGenNames.txt, built into the library (the source that
// defines this is generated from the file at build time).
std::string_view ZqEvtGenNamesText();

#endif
