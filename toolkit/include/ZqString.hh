#ifndef ZQ_STRING_HH
#define ZQ_STRING_HH

#include <string>

// The toolkit's string of bytes. The library needs only ordinary string
// operations (copy, concatenation, compare, equality, stream input and
// output), all of which std::string already has.
using ZqString = std::string;

#endif
