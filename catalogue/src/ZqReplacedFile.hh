#ifndef ZQ_REPLACED_FILE_HH
#define ZQ_REPLACED_FILE_HH

#include <string_view>

#include "ZqString.hh"

// A file that is replaced whole or not at all. What is written goes to a new
// temporary file in the same directory, which Commit() renames over the
// target once it is complete; on any failure, and when the object goes away
// without a Commit(), the temporary file is removed and the target stays as
// it was. A link at the target is replaced, never followed.
class ZqReplacedFile {
 public:
  explicit ZqReplacedFile(ZqString path);
  ~ZqReplacedFile();
  ZqReplacedFile(const ZqReplacedFile&) = delete;
  ZqReplacedFile& operator=(const ZqReplacedFile&) = delete;

  // Creates the temporary file. Each call below is false once anything
  // failed, with the system's reason in GetFailure().
  bool Open();
  bool Write(std::string_view text);
  // Puts the written file in place of the target.
  bool Commit();

  const ZqString& GetFailure() const { return failure; }

 private:
  bool Fail();
  void Discard();

  ZqString path;
  ZqString temporaryPath;
  int descriptor = -1;
  ZqString failure;
};

#endif
