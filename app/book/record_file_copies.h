#pragma once
// Copies of the record book kept beside data\Dat.dat, each under a name
// that says what it holds and when it was made, and none ever overwritten:
// the original bytes of a damaged record file before a save replaces it,
// and the book that could not be saved before the program ends or the book
// is locked.

#include <string>
#include <string_view>
#include <vector>

#include "toolkit/base/win_system.h"

namespace pb {

// Copies the file `recordPath` byte for byte to data\Dat.dat.damaged-
// YYYYMMDD-HHMMSS (local time; "-2", "-3", ... added when that name is
// taken) and puts the copy's path into `path`; 0, or the Win32 error of the
// copy.
DWORD KeepDamagedRecordFile(const char* recordPath, std::string& path);
// The copies of a book that could not be saved: data\Dat.unsaved-...dat
// for the record file, data\Book.unsaved-...locked (sealed as the locked
// book is) for a locked book.
inline constexpr const char* kUnsavedCopyStem = "data\\Dat.unsaved-";
inline constexpr const char* kUnsavedCopyEnding = ".dat";
inline constexpr const char* kUnsavedLockedCopyStem = "data\\Book.unsaved-";
inline constexpr const char* kUnsavedLockedCopyEnding = ".locked";

// The ending of a plain copy locked beside itself, in place of an unsaved
// copy's ".dat" (or added to a damaged copy's name):
// data\Dat.unsaved-YYYYMMDD-HHMMSS.locked, data\Dat.dat.damaged-YYYYMMDD-HHMMSS.locked.
inline constexpr const char* kSealedCopyEnding = ".locked";

// True when `text` ends with `ending`.
bool EndsWith(std::string_view text, std::string_view ending);
// The files of the data folder matching `pattern` (a name with one *,
// without the folder) whose names end in `ending`, as data\ paths, sorted.
std::vector<std::string> DataFiles(const char* pattern, std::string_view ending);

// Creates a new, empty <stem>YYYYMMDD-HHMMSS<ending> (the same numbering)
// for writing and puts its path into `path`; the handle, which the caller
// closes, or INVALID_HANDLE_VALUE (the Win32 error in GetLastError).
HANDLE CreateUnsavedCopy(const char* stem, const char* ending, std::string& path);

}  // namespace pb
