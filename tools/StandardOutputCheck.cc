/*
 * Sends what the tool and the library print through one buffer that remembers the first failed
 * write. Building the guard object swaps that buffer into both streams, and destroying it puts the
 * old ones back. Finish has to run while the guard lives: it flushes everything and turns a failed
 * write into a message and an exit status.
 */
#include "StandardOutputCheck.hh"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "ToolMessages.hh"
#include "Zqcout.hh"

namespace ZqTool {

namespace {

constexpr std::size_t bufferSize = 64 * 1024;

}  // namespace

CheckedOutputBuffer::CheckedOutputBuffer(int fileDescriptor)
    : fileDescriptor(fileDescriptor), buffer(bufferSize) {
  setp(buffer.data(), buffer.data() + buffer.size());
}

CheckedOutputBuffer::~CheckedOutputBuffer() { Drain(); }

bool CheckedOutputBuffer::WriteOut(const char* data, std::size_t size) {
  while (size > 0 && !failed) {
    // One call may take only part of the bytes, so the loop goes on from where it stopped: of 100
    // bytes with 60 taken, the next call offers 40.
    const ssize_t written = ::write(fileDescriptor, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      failed = true;
      firstError = written < 0 ? errno : 0;
      break;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return !failed;
}

bool CheckedOutputBuffer::Drain() {
  const bool written = WriteOut(pbase(), static_cast<std::size_t>(pptr() - pbase()));
  // Emptied after a failure too, so the unwritten bytes are dropped and not offered again.
  setp(buffer.data(), buffer.data() + buffer.size());
  return written;
}

CheckedOutputBuffer::int_type CheckedOutputBuffer::overflow(int_type c) {
  if (!Drain()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

std::streamsize CheckedOutputBuffer::xsputn(const char* data, std::streamsize size) {
  if (failed) return 0;
  const auto room = static_cast<std::streamsize>(epptr() - pptr());
  if (size <= room) {
    std::memcpy(pptr(), data, static_cast<std::size_t>(size));
    pbump(static_cast<int>(size));
    return size;
  }
  // Older bytes go out first to keep the order; the block then bypasses the buffer.
  if (!Drain() || !WriteOut(data, static_cast<std::size_t>(size))) return 0;
  return size;
}

int CheckedOutputBuffer::sync() { return Drain() ? 0 : -1; }

CheckedStandardOutput::CheckedStandardOutput()
    : previousOut(std::cout.rdbuf(&buffer)), previousLibrary(Zqcout.rdbuf(&buffer)) {}

CheckedStandardOutput::~CheckedStandardOutput() {
  buffer.pubsync();
  std::cout.rdbuf(previousOut);
  Zqcout.rdbuf(previousLibrary);
}

int CheckedStandardOutput::Finish(int status) {
  std::cout.flush();
  Zqcout.flush();
  buffer.pubsync();
  if (!buffer.Failed()) return status;
  const int reason = buffer.FirstError();
  Error("cannot write standard output: " +
        (reason != 0 ? SystemReason(reason) : std::string("the output was cut short")));
  // A status that already tells of another error is kept.
  return status == done ? failed : status;
}

}  // namespace ZqTool
