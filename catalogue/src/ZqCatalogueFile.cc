/*
 * Joins the catalogue format's reader and writer to real input and output. Both ways of loading
 * wrap their input in a ZqLineSource and share one loop that feeds a ZqCatalogueReader. Both ways
 * of writing first look for a particle that cannot be written, then give ZqCatalogueWriter a
 * callback that takes each piece of text and returns whether it was accepted. Loading and writing
 * catch every exception and turn it into a result with an error.
 */
#include "ZqCatalogueFile.hh"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <new>
#include <ostream>
#include <string_view>

#include "ZqCatalogueInsertions.hh"
#include "ZqCatalogueReader.hh"
#include "ZqCatalogueWriter.hh"
#include "ZqFailureMessage.hh"
#include "ZqLineSource.hh"
#include "ZqPrintableText.hh"
#include "ZqReplacementFile.hh"

namespace {

using LoadResult = ZqCatalogueFile::LoadResult;
using WriteResult = ZqCatalogueFile::WriteResult;

LoadResult Refused(ZqString error) {
  return {.loaded = false, .error = std::move(error), .particleCount = 0};
}

WriteResult NotWritten(ZqString error) { return {.written = false, .error = std::move(error)}; }

// Finish() decides whether the load succeeded and gives the count. A source that fails returns
// before that call, so lines read up to then never count as a load.
LoadResult LoadLines(ZqLineSource& source, const ZqString& sourceName) {
  ZqCatalogueReader reader(sourceName);
  ZqLineSource::Line line;
  while (true) {
    const ZqLineSource::Status status = source.Next(line);
    if (status == ZqLineSource::Status::failed) {
      const ZqString& reason = source.GetFailure();
      return Refused(ZqPrintableText::Shown(sourceName) + ": cannot be read" +
                     (reason.empty() ? "" : ": " + reason));
    }
    // The end of the input and a line that the reader rejects leave the loop the same way;
    // Finish() and GetError() then tell them apart.
    if (status == ZqLineSource::Status::end || !reader.ReadLine(line)) break;
  }
  LoadResult result;
  result.loaded = reader.Finish(result.particleCount);
  // A new result is returned here, so a count that Finish() may have stored does not reach the
  // caller.
  if (!result.loaded) return Refused(reader.GetError());
  return result;
}

// Closes the descriptor at the end of the scope, whichever way it is left.
class DescriptorCloser {
 public:
  explicit DescriptorCloser(int descriptor) : descriptor(descriptor) {}
  ~DescriptorCloser() { ::close(descriptor); }
  // A copy would close the same number twice, and the second close could hit a descriptor opened
  // in between.
  DescriptorCloser(const DescriptorCloser&) = delete;
  DescriptorCloser& operator=(const DescriptorCloser&) = delete;

 private:
  int descriptor;
};

}  // namespace

ZqCatalogueFile::LoadResult ZqCatalogueFile::Load(const ZqString& path) {
  try {
    // Not blocking: a named pipe without a writer must not hang the caller;
    // it is refused below as not a regular file.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0) {
      return Refused(ZqPrintableText::Shown(path) + ": cannot be opened: " + std::strerror(errno));
    }
    // Stands before the checks so that each return below closes the descriptor, and before the
    // source so that it is closed only after the source is destroyed.
    DescriptorCloser closer(descriptor);
    struct stat status {};
    // Asks about the open descriptor, not the path, so the file that is checked is the one that is
    // read.
    if (::fstat(descriptor, &status) != 0) {
      return Refused(ZqPrintableText::Shown(path) + ": cannot be read: " + std::strerror(errno));
    }
    if (!S_ISREG(status.st_mode)) {
      return Refused(ZqPrintableText::Shown(path) + ": cannot be read: " +
                     (S_ISDIR(status.st_mode) ? std::strerror(EISDIR) : "not a regular file"));
    }
    ZqLineSource source(descriptor);
    return LoadLines(source, path);
  } catch (...) {
    return FromException<LoadResult>(path, "cannot be loaded");
  }
}

ZqCatalogueFile::LoadResult ZqCatalogueFile::Load(std::istream& in, const ZqString& sourceName) {
  try {
    ZqLineSource source(in);
    return LoadLines(source, sourceName);
  } catch (...) {
    return FromException<LoadResult>(sourceName, "cannot be loaded");
  }
}

ZqCatalogueFile::WriteResult ZqCatalogueFile::Write(std::ostream& out) {
  try {
    // Comes before the first byte is sent, so a refused particle leaves the stream untouched.
    if (auto problem = ZqCatalogueWriter::FindUnwritable()) return NotWritten(std::move(*problem));
    ZqCatalogueWriter writer([&out](std::string_view piece) {
      out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
      return static_cast<bool>(out);
    });
    // Buffered text may fail only when flushed, so the flush counts as part of the write.
    if (!writer.WriteCatalogue() || !out.flush()) {
      return NotWritten("the catalogue could not be written to the stream");
    }
    return {.written = true, .error = {}};
  } catch (...) {
    return FromException<WriteResult>("the stream", "cannot be written");
  }
}

ZqCatalogueFile::WriteResult ZqCatalogueFile::WriteFile(const ZqString& path) {
  try {
    if (auto problem = ZqCatalogueWriter::FindUnwritable()) return NotWritten(std::move(*problem));
    // "data/a.cat" splits into the directory "data" and the name "a.cat"; "a.cat" has no slash and
    // stays in the working directory; "data/" leaves no name and is refused as a directory.
    const std::size_t slash = path.rfind('/');
    const ZqString name = slash == ZqString::npos ? path : path.substr(slash + 1);
    if (name.empty()) {
      return NotWritten(ZqPrintableText::Shown(path) + ": " +
                        ZqReplacementFile::ErrorText(path.empty() ? ENOENT : EISDIR));
    }
    // The file is replaced in the directory that was opened here, whatever
    // happens to the path meanwhile.
    int directory = AT_FDCWD;
    if (slash != ZqString::npos) {
      // For "/a.cat" the text before the slash is empty, which open() would reject, so the root is
      // named outright.
      const ZqString directoryPath = slash == 0 ? ZqString("/") : path.substr(0, slash);
      directory = ::open(directoryPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
      if (directory < 0) {
        return NotWritten(ZqPrintableText::Shown(path) + ": " +
                          ZqReplacementFile::ErrorText(errno));
      }
    }
    struct DirectoryCloser {
      int descriptor;
      ~DirectoryCloser() {
        // AT_FDCWD is a marker for the working directory, not an open descriptor.
        if (descriptor != AT_FDCWD) ::close(descriptor);
      }
    } const closer{directory};
    ZqReplacementFile file;
    // On the disk before the rename, so that a crash leaves the old file or
    // the whole new one, never an empty one.
    if (!file.Begin(directory, name.c_str(), true)) {
      return NotWritten(ZqPrintableText::Shown(path) + ": " + file.Reason());
    }
    ZqCatalogueWriter writer([&file](std::string_view piece) { return file.Write(piece); });
    // Commit() is reached only after the whole catalogue was accepted, so a partial text never
    // replaces the target.
    if (!writer.WriteCatalogue() || !file.Commit()) {
      return NotWritten(ZqPrintableText::Shown(path) + ": " + file.Reason());
    }
    return {.written = true, .error = {}};
  } catch (...) {
    return FromException<WriteResult>(path, "cannot be written");
  }
}

std::vector<const ZqParticleDefinition*> ZqCatalogueFile::Particles() {
  return ZqCatalogueInsertions::Particles();
}
