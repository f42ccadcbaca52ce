#ifndef ZQ_COUT_HH
#define ZQ_COUT_HH

#include <ostream>

#include "ZqToolkitExport.hh"

// The toolkit's console stream. It writes to standard output by default; a
// host or a test may point it elsewhere with Zqcout.rdbuf(other).
extern ZQTOOLKIT_API std::ostream Zqcout;

#endif
