#ifndef ZQ_FILE_SIZE_LIMIT_HH
#define ZQ_FILE_SIZE_LIMIT_HH

#include <sys/resource.h>

#include <csignal>

namespace zqtest {

// Lets this process write no file beyond `bytes` for as long as it lives: a
// write past the limit fails with "File too large", as a write to a full
// device fails with "No space left on device", but without a device to fill.
// The signal that the limit raises is ignored, so that the write fails
// instead of ending the process.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &previous);
    rlimit limited = previous;
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous{};
  void (*previousHandler)(int) = SIG_DFL;
};

}  // namespace zqtest

#endif
