#pragma once
// The record file's parts below LoadRecordFile and SaveRecordFile
// (record_book.h), open for tests and benchmarks.

#include <cstddef>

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

// Reads entries from `file`'s current position to its end (or to the first
// read that makes no progress), in blocks of kRecordReadBlock bytes,
// appending each to the book and its login as the last row of the login
// list; false when a read stopped it early.  The file position is then
// wherever the last block read left it.
bool ReadRecords(HANDLE file);
// Why the last LoadRecordFile could not read the whole record file (the
// Win32 error), 0 when it read it whole or found none.  While it is set no
// save replaces the file, whose unread entries would be lost; a new record
// book clears it.
DWORD& UnreadRecordFileError();
// Writes the whole book to `file` as record-file lines (each element's
// Base64 text, then CR LF), a WriteFile per kRecordWriteBlock bytes or so;
// 0 on success, else the Win32 error code of the first write that failed
// (ERROR_WRITE_FAULT for one that wrote fewer bytes than it was given).
DWORD WriteRecords(HANDLE file, TkList* book);
// Writes the book to the temporary file and moves it over the record file;
// 0 on success, else the Win32 error code.  Nothing is reported.
DWORD ReplaceRecordFile(TkList* book);

}  // namespace pb
