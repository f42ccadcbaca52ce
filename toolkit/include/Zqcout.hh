#ifndef ZQ_COUT_HH
#define ZQ_COUT_HH

#include <ostream>

#include "ZqToolkitExport.hh"

/// The toolkit's console stream, where the library writes every console line.
/// It writes to standard output by default; a host may point it elsewhere with
/// `Zqcout.rdbuf(other)`. The library never enables its exceptions; a host
/// that does so still gets no exception out of a library call that writes.
extern ZQTOOLKIT_API std::ostream Zqcout;

#endif
