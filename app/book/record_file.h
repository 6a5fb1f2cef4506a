#pragma once
// The record file: loading it into a book and saving a book to it, with
// what the run knows of the file; below LoadRecordFile and SaveRecordFile
// (record_book.h), which apply it to the record book, and open for tests
// and benchmarks.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "app/book/file_replace.h"
#include "app/book/save_outcome.h"
#include "toolkit/base/win_system.h"
#include "toolkit/lists/list_core.h"

namespace pb {

// Where the record book is kept, relative to the working directory.
inline constexpr const char* kRecordFilePath = "data\\Dat.dat";
// Where a save writes the book before it replaces the record file: beside
// the file the record file's path leads to (through a link too), under
// that file's name with this ending.
inline constexpr const char* kTemporaryRecordEnding = kTemporaryEnding;

// Bytes asked of each ReadFile while loading.
inline constexpr std::size_t kRecordReadBlock = 64 * 1024;
// A save hands WriteFile its lines once they fill this many bytes.
inline constexpr std::size_t kRecordWriteBlock = 64 * 1024;

// What this run knows of the record file, from the load through each save.
struct RecordFileState {
  // Why the last load could not read the file whole (the Win32 error), 0
  // when it read it whole or found none.  While it is set no save replaces
  // the file, whose unread entries would be lost.
  DWORD unreadError = 0;
  // The file as this program last read or wrote it; nothing before the
  // book's first load or save, when there is nothing to compare with.
  std::optional<FileStamp> seen;
  // Set once a save found the file changed since `seen` by another
  // program; no later save of this run replaces it, so that what the other
  // program wrote is never lost.
  bool changedElsewhere = false;
  // The number (from 1) of the loaded file's first line that a save never
  // writes (see ReadRecords); 0 when it has none.
  int64_t firstDamagedLine = 0;
  // Where the damaged file's own bytes were kept before the first save
  // replaced it; empty until then.
  std::string damagedCopy;
  // True while the book holds a change that the record file lacks.
  bool unsaved = false;
};

// Removes what a save cut off before its move left behind: the temporary
// file, which may hold the whole book in the clear, beside data\Dat.dat and
// beside the file it leads to.
void RemoveRecordLeftovers();
// RemoveRecordLeftovers, then appends every entry of
// data\Dat.dat to `book` and makes `state` describe the file as read: a
// missing file leaves the book as it is; one that cannot be read whole
// leaves the whole entries before the obstacle and sets state.unreadError;
// lines a save never writes set state.firstDamagedLine.
void LoadRecords(TkList* book, RecordFileState& state);
// LoadRecords without the removal of the temporary file (which may be
// another save's under way): appends data\Dat.dat's entries to `book` and
// sets state.seen, state.unreadError and state.firstDamagedLine as read;
// the rest of `state` stays as it was.
void ReadRecordFile(TkList* book, RecordFileState& state);
// Writes `book` to data\Dat.dat with ReplaceRecordFile unless `state` forbids
// it, first keeping a damaged file's bytes (record_file_copies.h), and keeps
// `state` up to date.
SaveOutcome WriteBook(TkList* book, RecordFileState& state);
// Writes `book` as record-file lines to a new data\Dat.unsaved-YYYYMMDD-
// HHMMSS.dat (record_file_copies.h) and puts its path into `path`; 0, or the
// Win32 error (a part-written copy is deleted again).
DWORD WriteUnsavedCopy(TkList* book, std::string& path);

// Stamps the record file as it is now into `stamp` (a stamp of no file when
// there is none); 0, or the Win32 error when it cannot be looked at.
DWORD StampRecordFile(FileStamp& stamp);

// Reads entries from `file`'s current position to its end (or to the first
// read that makes no progress), in blocks of kRecordReadBlock bytes,
// appending each whole to `book`; false when a read stopped it early.  The
// number (from 1) of the first line that a save never writes goes into
// `firstDamagedLine` (left as it is when there is none): a line that is not
// the padded Base64 of its own text, a text holding a zero byte, or an
// empty line where a login belongs.  Such lines load as the lenient
// decoding makes them; an empty login line is skipped.
// std::bad_alloc (or std::length_error) goes on when a line or an entry
// does not fit in memory; the book then holds the entries before it.  The
// file position is then wherever the last block read left it.
bool ReadRecords(HANDLE file, TkList* book, int64_t& firstDamagedLine);
// Writes the whole book to `file` as record-file lines (each element's
// Base64 text, then CR LF), a WriteFile per kRecordWriteBlock bytes or so;
// 0 on success, else the Win32 error code of the first write that failed
// (ERROR_DISK_FULL for one that wrote fewer bytes than it was given).
DWORD WriteRecords(HANDLE file, TkList* book);
// Writes the book over data\Dat.dat with ReplaceBookFile (file_replace.h),
// so that a link stays a link; 0 on success, else the Win32 error code, or
// kRecordFileChangedError when the record file is there but no longer
// matches `seen`.  Nothing is reported; the record file is left as it was
// on every failure.
DWORD ReplaceRecordFile(TkList* book, const std::optional<FileStamp>& seen);

}  // namespace pb
