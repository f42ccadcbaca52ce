#include "ZqException.hh"

#include <iostream>
#include <utility>

namespace {

std::vector<ZqExceptionCall>& Calls() {
  static std::vector<ZqExceptionCall> calls;
  return calls;
}

std::function<void(const ZqExceptionCall&)>& Observer() {
  static std::function<void(const ZqExceptionCall&)> observer;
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
  ZqExceptionCall call{OrEmpty(origin), OrEmpty(code), severity, OrEmpty(message)};
  std::cerr << "*** ZqException (" << SeverityWord(severity) << ") in " << call.origin << " ["
            << call.code << "]: " << call.message << std::endl;
  Calls().push_back(call);
  if (Observer()) Observer()(Calls().back());
}

const std::vector<ZqExceptionCall>& ZqExceptionCalls() { return Calls(); }

void ZqExceptionResetCalls() { Calls().clear(); }

void ZqExceptionSetObserver(std::function<void(const ZqExceptionCall&)> observer) {
  Observer() = std::move(observer);
}
