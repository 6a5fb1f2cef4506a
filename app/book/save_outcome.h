#pragma once
// What became of a save of the record book, and what a load found: values
// the windows turn into messages (the book itself tells nobody).

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/base/win_system.h"

namespace pb {

// The error a refused save carries when no Win32 call failed but another
// program had changed the record file: an application code (bit 29 set),
// which no system code has.
inline constexpr DWORD kRecordFileChangedError = 0x20000001;

// Why a save left the record file as it was.
enum class SaveStop {
  kNone,            // nothing: the file holds the book
  kUnread,          // the file could not be read whole at start (error: why)
  kChanged,         // another program has changed the file
  kDamagedNotKept,  // a damaged file's bytes could not be copied (error: why)
  kFailed,          // the new file could not be written or put in place
};

struct [[nodiscard]] SaveOutcome {
  SaveStop stop = SaveStop::kNone;
  DWORD error = 0;      // the Win32 error, for kUnread, kDamagedNotKept, kFailed
  bool locked = false;  // the book's file is the locked data\Book.locked
  // True when another copy of the program had changed the record file and
  // its changes were merged into the book: the book's rows may differ from
  // what the change alone made of them.
  bool merged = false;
  // The copies beside the record file that hold the entries a merge's
  // conflicts did not keep (record_file_copies.h), for the user to find.
  std::vector<std::string> mergeCopies{};
  // For kChanged of the locked book: the file another program wrote is
  // sealed under another master password, so it could not be merged.
  bool otherMasterPassword = false;
  // True when the book's file holds the book.
  explicit operator bool() const { return stop == SaveStop::kNone; }
};

// What the load at start-up left unread or found damaged.
struct [[nodiscard]] LoadOutcome {
  // Why the record file could not be read whole (a Win32 error); 0 when
  // it was, or there was none.
  DWORD unreadError = 0;
  // The number (from 1) of its first line a save never writes; 0 for none.
  int64_t firstDamagedLine = 0;
  // With neither data\Dat.dat nor data\Book.locked there: the copies of
  // unsaved changes found in the data folder (what the user may want to
  // put in place).
  std::vector<std::string> unsavedCopies;
};

}  // namespace pb
