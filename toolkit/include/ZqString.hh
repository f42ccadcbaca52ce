#ifndef ZQ_STRING_HH
#define ZQ_STRING_HH

#include <string>

/// The toolkit's string of bytes: particle names, types, options, directories
/// and paths. No encoding is assumed; comparisons are byte for byte.
using ZqString = std::string;

#endif
