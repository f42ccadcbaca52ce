#ifndef ZQ_TOOLKIT_TEST_HOOKS_HH
#define ZQ_TOOLKIT_TEST_HOOKS_HH

// What the project's own tests watch inside the stand-in toolkit: who clears
// the property table and when, how often the catalogue's walk starts, how many
// property records are kept, and every warning raised.
//
// This header is not installed and is no part of the toolkit's interface; the
// functions behind it are exported only so that test programs can reach them.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "ZqException.hh"
#include "ZqToolkitExport.hh"

namespace ZqInternalTestHooks {

// How often ZqParticlePropertyTable::Clear has run in this process.
ZQTOOLKIT_API std::size_t ClearCount();
// Called at the end of every Clear; an empty function removes it.
ZQTOOLKIT_API void SetClearObserver(std::function<void()> observer);

// Records that the property table holds: one per particle name it has seen
// since the last ZqParticleTable::RemoveAll().
ZQTOOLKIT_API std::size_t PropertyRecordCount();

// How often the catalogue's dictionary walk has been reset in this process.
ZQTOOLKIT_API std::size_t WalkResetCount();

// One call of ZqException, as it is kept.
struct ExceptionCall {
  std::string origin;
  std::string code;
  ZqExceptionSeverity severity;
  std::string message;
};

// Every call since the start of the process or the last reset, oldest first.
ZQTOOLKIT_API const std::vector<ExceptionCall>& ExceptionCalls();
ZQTOOLKIT_API void ResetExceptionCalls();
// Called for every call after it has been recorded; an empty function
// removes it.
ZQTOOLKIT_API void SetExceptionObserver(std::function<void(const ExceptionCall&)> observer);

}  // namespace ZqInternalTestHooks

#endif
