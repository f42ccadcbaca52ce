/*
 * Turns a stream into a result in three steps: split into words, read the statements, resolve the
 * names; the first failing step supplies the error.
 */
#include "ZqDecayFile.hh"

#include <exception>
#include <new>

#include "ZqLineSource.hh"
#include "ZqDecayFileReader.hh"
#include "ZqDecayFileWords.hh"
#include "ZqEvtGenNames.hh"
#include "ZqFailureMessage.hh"
#include "ZqPrintableText.hh"

namespace {

ZqDecayFile::ReadResult Refused(ZqString error) {
  ZqDecayFile::ReadResult result;
  result.error = std::move(error);
  return result;
}

}  // namespace

ZqDecayFile::ReadResult ZqDecayFile::Read(std::istream& in, const ZqString& sourceName) {
  try {
    ZqLineSource source(in);
    ZqDecayFileWords words;
    if (!words.Read(source, sourceName)) return Refused(words.GetError());
    // The reader keeps a reference to `words`, which must therefore outlive it.
    ZqDecayFileReader reader(words, sourceName, ZqEvtGenNames::BuiltIn());
    if (!reader.Read()) return Refused(reader.GetError());
    return reader.Resolve();
  } catch (...) {
    return FromException<ReadResult>(sourceName, "cannot be read");
  }
}
