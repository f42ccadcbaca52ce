#include "ZqException.hh"

#include <iostream>
#include <utility>

#include "ZqToolkitTestHooks.hh"

namespace {

using ZqInternalTestHooks::ExceptionCall;

std::vector<ExceptionCall>& Calls() {
  static std::vector<ExceptionCall> calls;
  return calls;
}

std::function<void(const ExceptionCall&)>& Observer() {
  static std::function<void(const ExceptionCall&)> observer;
  return observer;
}

const char* SeverityWord(ZqExceptionSeverity severity) {
  switch (severity) {
    case ZqFatal:
      return "fatal";
    case ZqFatalInArgument:
      return "fatal, bad argument";
    case ZqAbortRun:
      return "run must be aborted";
    case ZqAbortEvent:
      return "event must be aborted";
    case ZqWarning:
      return "warning";
  }
  return "unknown severity";
}

const char* OrEmpty(const char* text) { return text ? text : ""; }

}  // namespace

void ZqException(const char* origin, const char* code, ZqExceptionSeverity severity,
                 const char* message) {
  // Callers go on after a warning, often from a destructor or a constructor
  // that promises not to throw: neither a failing standard error nor a full
  // heap may turn the report into an exception.
  try {
    std::cerr << "*** ZqException (" << SeverityWord(severity) << ") in " << OrEmpty(origin)
              << " [" << OrEmpty(code) << "]: " << OrEmpty(message) << std::endl;
  } catch (...) {
  }
  try {
    Calls().push_back({OrEmpty(origin), OrEmpty(code), severity, OrEmpty(message)});
    if (Observer()) Observer()(Calls().back());
  } catch (...) {
  }
}

namespace ZqInternalTestHooks {

const std::vector<ExceptionCall>& ExceptionCalls() { return Calls(); }

void ResetExceptionCalls() { Calls().clear(); }

void SetExceptionObserver(std::function<void(const ExceptionCall&)> observer) {
  Observer() = std::move(observer);
}

}  // namespace ZqInternalTestHooks
