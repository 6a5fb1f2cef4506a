#pragma once
// The copies beside the book once a lock is on: the plain copies of the
// record file sealed when the lock is turned on, and the copies of unsaved
// changes a start without a book names.

#include <string>
#include <vector>

#include "toolkit/base/win_system.h"

namespace pb {

// A file a step left as it was, and why (a Win32 error).
struct FileLeft {
  std::string path;
  DWORD error = 0;
};

// What turning the lock on did to the plain files beside the locked book.
struct PlainFilesSealed {
  std::vector<std::string> sealed;  // the new locked copies
  std::vector<FileLeft> notSealed;  // plain copies still there
  std::string recordFile;           // the plain record file, or the file its link led to
  DWORD recordFileError = 0;        // why it is still there (0: it is gone)
};

// With the key kept (the lock just turned on): seals each plain copy of
// the record file (data\Dat.dat.damaged-*, data\Dat.unsaved-*.dat) under
// the key into a locked copy beside it, deleting the plain copy once the
// locked one is whole on disk, then deletes data\Dat.dat (the file a link
// leads to, then the link), waiting about a second for a program that holds
// either open.
PlainFilesSealed SealPlainFiles();

// The copies of unsaved changes in the data folder (data\Dat.unsaved-*.dat,
// data\Book.unsaved-*.locked, data\Dat.unsaved-*.locked), by name.
std::vector<std::string> UnsavedCopies();

}  // namespace pb
