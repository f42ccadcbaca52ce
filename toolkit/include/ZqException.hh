#ifndef ZQ_EXCEPTION_HH
#define ZQ_EXCEPTION_HH

#include "ZqToolkitExport.hh"

/// How serious a reported problem is. The stand-in toolkit returns to the
/// caller at every level; a caller may rely on that for `ZqWarning` alone.
enum ZqExceptionSeverity : int {
  ZqFatal = 0,
  ZqFatalInArgument = 1,
  ZqAbortRun = 2,
  ZqAbortEvent = 3,
  ZqWarning = 4
};

/// Reports a problem: writes one line on standard error naming the severity,
/// the origin, the code and the message, then returns. Any of the three texts
/// may be null, which counts as empty. Throws nothing.
ZQTOOLKIT_API void ZqException(const char* origin, const char* code, ZqExceptionSeverity severity,
                               const char* message);

#endif
