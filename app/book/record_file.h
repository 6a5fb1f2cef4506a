#pragma once
// The record file: loading it into a book and saving a book to it, with
// what the run knows of the file; below LoadRecordFile and SaveRecordFile
// (record_book.h), which apply it to the record book, and open for tests
// and benchmarks.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "toolkit/base/win.h"
#include "toolkit/lists/list_core.h"

namespace pb {

// Where the record book is kept, relative to the working directory.
inline constexpr const char* kRecordFilePath = "data\\Dat.dat";
// Where a save writes the book before it replaces the record file.
inline constexpr const char* kTemporaryRecordPath = "data\\Dat.dat.tmp";

// Bytes asked of each ReadFile while loading.
inline constexpr std::size_t kRecordReadBlock = 64 * 1024;
// A save hands WriteFile its lines once they fill this many bytes.
inline constexpr std::size_t kRecordWriteBlock = 64 * 1024;

// The record file's attributes that a save gives the file replacing it.
// Read-only is not among them: a save refuses a read-only record file.
// Offline and temporary describe the old content's storage, not the file;
// compression and encryption come from the folder.
inline constexpr DWORD kKeptRecordFileAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// What tells one state of the record file from another: which file it is
// (volume and file index), its size and its last-write time.
struct RecordFileStamp {
  bool present = false;  // false: there was no record file (the rest is 0)
  DWORD volume = 0;
  uint64_t index = 0;
  uint64_t size = 0;
  uint64_t lastWrite = 0;  // in FILETIME units
  bool operator==(const RecordFileStamp&) const = default;
};

// What this run knows of the record file, from the load through each save.
struct RecordFileState {
  // Why the last load could not read the file whole (the Win32 error), 0
  // when it read it whole or found none.  While it is set no save replaces
  // the file, whose unread entries would be lost.
  DWORD unreadError = 0;
  // The file as this program last read or wrote it; nothing before the
  // book's first load or save, when there is nothing to compare with.
  std::optional<RecordFileStamp> seen;
  // Set once a save found the file changed since `seen` by another
  // program; no later save of this run replaces it, so that what the other
  // program wrote is never lost.
  bool changedElsewhere = false;
};

// Appends every entry of data\Dat.dat to `book` and makes `state` describe
// the file as read: a missing file leaves the book as it is; one that
// cannot be read whole leaves the whole entries before the obstacle and
// sets state.unreadError.
void LoadRecords(TkList* book, RecordFileState& state);
// Writes `book` to data\Dat.dat with ReplaceRecordFile unless `state` forbids
// it, and keeps `state` up to date; true when the file now holds the book.
// Every refusal and failure is reported to the user (save_failure.h).
bool SaveRecords(TkList* book, RecordFileState& state);

// The stamp of the file open as `file`; nothing (the Win32 error in
// GetLastError) when the system cannot tell.
std::optional<RecordFileStamp> StampOf(HANDLE file);
// Stamps the record file as it is now into `stamp` (a stamp of no file when
// there is none); 0, or the Win32 error when it cannot be looked at.
DWORD StampRecordFile(RecordFileStamp& stamp);

// Reads entries from `file`'s current position to its end (or to the first
// read that makes no progress), in blocks of kRecordReadBlock bytes,
// appending each whole to `book`; false when a read stopped it early.
// std::bad_alloc (or std::length_error) goes on when a line or an entry
// does not fit in memory; the book then holds the entries before it.  The
// file position is then wherever the last block read left it.
bool ReadRecords(HANDLE file, TkList* book);
// Writes the whole book to `file` as record-file lines (each element's
// Base64 text, then CR LF), a WriteFile per kRecordWriteBlock bytes or so;
// 0 on success, else the Win32 error code of the first write that failed
// (ERROR_DISK_FULL for one that wrote fewer bytes than it was given).
DWORD WriteRecords(HANDLE file, TkList* book);
// Writes the book to the temporary file and moves it over the record file,
// whose kKeptRecordFileAttributes the new file keeps (marked for archiving
// as well); 0 on success, else the Win32 error code, or
// kRecordFileChangedError (save_failure.h) when the record file is there
// but no longer matches `seen` right before the move (nothing: no
// comparison).  Nothing is reported; the record file is left as it was on
// every failure.
DWORD ReplaceRecordFile(TkList* book, const std::optional<RecordFileStamp>& seen);

}  // namespace pb
