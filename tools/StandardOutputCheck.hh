#ifndef ZQ_TOOL_STANDARD_OUTPUT_CHECK_HH
#define ZQ_TOOL_STANDARD_OUTPUT_CHECK_HH

#include <streambuf>
#include <vector>

namespace ZqTool {

// A buffer that writes to a file descriptor and keeps the system's reason
// for the first write that failed. A full device or a closed pipe shows
// only when the buffered bytes are written out, long after the write that
// put them there, and the standard streams keep no reason of their own.
// After a failure the rest of the output is dropped.
class CheckedOutputBuffer : public std::streambuf {
 public:
  explicit CheckedOutputBuffer(int fileDescriptor);
  ~CheckedOutputBuffer() override;
  CheckedOutputBuffer(const CheckedOutputBuffer&) = delete;
  CheckedOutputBuffer& operator=(const CheckedOutputBuffer&) = delete;

  bool Failed() const { return failed; }
  // The errno of the first failed write; 0 when none or none was given.
  int FirstError() const { return firstError; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* data, std::streamsize size) override;
  int sync() override;

 private:
  bool WriteOut(const char* data, std::size_t size);
  bool Drain();

  int fileDescriptor;
  std::vector<char> buffer;
  bool failed = false;
  int firstError = 0;
};

// Standard output checked: for as long as it lives, the tool's standard
// output and the library's console stream write through one
// CheckedOutputBuffer on file descriptor 1.
class CheckedStandardOutput {
 public:
  CheckedStandardOutput();
  ~CheckedStandardOutput();
  CheckedStandardOutput(const CheckedStandardOutput&) = delete;
  CheckedStandardOutput& operator=(const CheckedStandardOutput&) = delete;

  // Writes out what is buffered; the exit status to end with: `status`, or
  // 1 with a message naming the reason when standard output was not written.
  int Finish(int status);

 private:
  CheckedOutputBuffer buffer{1};
  std::streambuf* previousOut;
  std::streambuf* previousLibrary;
};

}  // namespace ZqTool

#endif
