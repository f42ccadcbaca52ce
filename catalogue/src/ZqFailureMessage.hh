#ifndef ZQ_FAILURE_MESSAGE_HH
#define ZQ_FAILURE_MESSAGE_HH

#include <exception>
#include <new>
#include <string>
#include <string_view>

#include "ZqPrintableText.hh"

// Within a catch block: the result of a call that failed on the exception
// being handled, its error a message that names the file ("FILE: cannot be
// read: out of memory"), with a fallback short enough to need no memory of
// its own when even the message cannot be made. The readers and writers of
// the catalogue unit throw nothing; this is what they give instead.
template <typename Result>
Result FromException(std::string_view sourceName, std::string_view failing) {
  Result result;
  try {
    try {
      throw;
    } catch (const std::bad_alloc&) {
      result.error =
          ZqPrintableText::Shown(sourceName) + ": " + std::string(failing) + ": out of memory";
    } catch (const std::exception& exception) {
      result.error = ZqPrintableText::Shown(sourceName) + ": " + std::string(failing) + ": " +
                     exception.what();
    } catch (...) {
      result.error = ZqPrintableText::Shown(sourceName) + ": " + std::string(failing);
    }
  } catch (...) {
    result.error = "out of memory";
  }
  return result;
}

#endif
