#ifndef ZQ_EXCEPTION_HH
#define ZQ_EXCEPTION_HH

#include <functional>
#include <string>
#include <vector>

#include "ZqToolkitExport.hh"

// How serious a reported problem is. The toolkit stand-in returns to the
// caller at every level; ZqWarning is the level a caller may rely on.
enum ZqExceptionSeverity : int {
  ZqFatal = 0,
  ZqFatalInArgument = 1,
  ZqAbortRun = 2,
  ZqAbortEvent = 3,
  ZqWarning = 4
};

// One call of ZqException, as it is kept for inspection.
struct ZqExceptionCall {
  std::string origin;
  std::string code;
  ZqExceptionSeverity severity;
  std::string message;
};

// Reports a problem: writes one line on standard error, keeps a record of the
// call and hands it to the observer, if one is set. Returns to the caller.
ZQTOOLKIT_API void ZqException(const char* origin, const char* code, ZqExceptionSeverity severity,
                               const char* message);

// Every call since the start of the process or the last reset, oldest first.
ZQTOOLKIT_API const std::vector<ZqExceptionCall>& ZqExceptionCalls();
ZQTOOLKIT_API void ZqExceptionResetCalls();

// Called for every report after it has been recorded; an empty function
// removes the observer.
ZQTOOLKIT_API void ZqExceptionSetObserver(std::function<void(const ZqExceptionCall&)> observer);

#endif
