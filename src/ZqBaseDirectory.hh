#ifndef ZQ_BASE_DIRECTORY_HH
#define ZQ_BASE_DIRECTORY_HH

#include <sys/types.h>

#include "ZqString.hh"

// The directory that one Print or Retrieve works in, held open so that every
// particle file is placed relative to it and never anywhere else.
//
// The base directory itself is the caller's choice and is taken as it is,
// links included. Below it, the directories that a particle name adds
// ("a/b" adds "a") are entered one at a time without following a link
// blindly: a link among them is followed only when it leads to a directory
// inside the base directory. Whatever the file system does meanwhile, the
// file then lies in the directory that was checked, because everything
// after the check works on the open directory, not on a path.
class ZqBaseDirectory {
 public:
  // Where one file lies: its directory, open, and its name in it.
  class Place {
   public:
    Place() = default;
    ~Place();
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;

    int Directory() const { return directory; }
    const char* Name() const { return name.c_str(); }
    // Closes the directory below the base directory that the place opened,
    // if any, and places nothing; the name's storage stays, so that a place
    // kept for one file after another costs no allocation.
    void Reset();

   private:
    friend class ZqBaseDirectory;

    int directory = -1;
    bool ownsDirectory = false;
    ZqString name;
  };

  // Keeps the directory open for as long as it lives, unless it is open
  // already: an operation that a caller calls on its own, outside the Print
  // or Retrieve that holds the directory open, opens and closes it itself.
  class InUse {
   public:
    InUse(ZqBaseDirectory& directory, const ZqString& baseDirectory);
    ~InUse();
    InUse(const InUse&) = delete;
    InUse& operator=(const InUse&) = delete;

   private:
    ZqBaseDirectory& directory;
    bool opened;
  };

  // Why a file could not be used, beside the system's own error texts.
  static constexpr const char* notARegularFile = "not a regular file";
  static constexpr const char* outsideTheBaseDirectory = "outside the base directory";
  static constexpr const char* unsafeName = "unsafe name";

  ZqBaseDirectory() = default;
  ~ZqBaseDirectory();
  ZqBaseDirectory(const ZqBaseDirectory&) = delete;
  ZqBaseDirectory& operator=(const ZqBaseDirectory&) = delete;

  // Opens the directory that `baseDirectory` names, the working directory
  // when it is empty. A directory that cannot be opened is remembered, and
  // every Locate then fails with the reason.
  void Open(const ZqString& baseDirectory);
  void Close();
  bool IsOpen() const { return opened; }
  const ZqString& Path() const { return path; }

  // The place of the particle's file, named as ZqParticleFiles names it.
  // False, with the reason, for a name that would lead out of the base
  // directory and for a directory that cannot be entered.
  bool LocateParticleFile(const ZqString& particleName, const char* extension, Place& place,
                          ZqString& reason) const;
  // The place of a file whose name, relative to the base directory, the
  // library formed itself.
  bool Locate(const ZqString& fileName, Place& place, ZqString& reason) const;

  // The system's text for an error number, as messages show it.
  static ZqString ErrorText(int error);

 private:
  // Locates the file whose name, relative to the base directory, the place
  // holds; the place then holds the name in its own directory.
  bool LocatePlaceName(Place& place, ZqString& reason) const;
  bool IsInside(int directory) const;

  bool opened = false;
  int descriptor = -1;
  int openError = 0;
  dev_t device = 0;
  ino_t inode = 0;
  ZqString path;
};

#endif
