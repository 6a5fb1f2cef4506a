#pragma once
// The record book: the one string list holding every entry's login and
// password alternately (login of entry k at position 2k-1, its password at
// 2k; entry k is row k-1 for the operations below), together with what this
// run knows of its record file data\Dat.dat under the working directory.
// The book knows no window: the operations take a row and say what they
// did, and the windows show it (app/ui/view/book_view.h).  Everything runs on
// the user-interface thread.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/book/save_outcome.h"
#include "toolkit/base/win_system.h"
#include "toolkit/lists/list_core.h"

namespace pb {

// What an operation on the book did, compared with its kinds
// (change == BookChange::kSaved); a failed save's outcome says why, for the
// windows to tell the user.
struct BookChange {
  enum Kind {
    kSaved,       // the book changed and the record file now holds it
    kRefused,     // nothing changed: the row names no entry the book holds
    kSaveFailed,  // the book changed, the record file not (`save`: why)
  };
  BookChange(Kind what = kRefused, SaveOutcome outcome = {}) : kind(what), save(outcome) {}
  Kind kind;
  SaveOutcome save;
  friend bool operator==(const BookChange& change, Kind kind) { return change.kind == kind; }
};

// Makes the record book a new empty list, with nothing known of the record
// file yet; called once at start-up (tests call it for each fresh book).
void CreateRecordBook();
// The record book's list handle (null before CreateRecordBook).
TkList* RecordBook();

// Appends every entry of data\Dat.dat to the book; a missing file leaves it
// as it is.  A file that is there but cannot be read whole (held by another
// program, access denied, a read that stopped, a line too large for memory)
// leaves the book with the whole entries before the obstacle and is never
// overwritten afterwards (see RecordFileUnreadError).
void LoadRecordFile();
// Removes every temporary file a save cut off part-way left behind, of the
// record file and of the locked file alike: each may hold the whole book,
// the record file's in the clear.  Called at every start, locked or not.
void RemoveLeftoverFiles();
// What the load left unread or found damaged, as it stands now (a book
// that dropped entries it could not show counts as unread, see
// MarkRecordFileUnread): RecordFileUnreadError and
// RecordFileFirstDamagedLine together, and the copies of unsaved changes
// when there was no record file.
LoadOutcome RecordFileLoadOutcome();
// Writes the whole book to data\Dat.dat by replacing the file in one step,
// keeping the file's attributes; the outcome is true when the file now
// holds the book.  A failure, a record file that could not be read whole,
// or one that another program has changed or created since this program
// last read or wrote it (from then on, for the rest of the run) leaves the
// file as it is, and the outcome says why; a record file deleted since is
// written anew.
SaveOutcome SaveRecordFile();
// Writes the whole book to data\Dat.dat as SaveRecordFile does without a
// master password, also while one is set: removing it writes the book in
// the clear first, and the key goes only once the file holds it.  A failure leaves the book's unsaved
// state as it was (the locked file still holds what it held).
SaveOutcome SavePlainRecordFile();

// Records that the book's file (data\Book.locked, after an unlock) holds
// the book as it is now: a later merge with another copy's changes starts
// from it.
void RememberBookAsRead();
// Takes in a change another program made to the record file while this
// one waits (the windows look when the data folder changes): when the file
// is no longer as this run last read or wrote it, nor as this call last
// found it, it is merged into the book as a save merges it (SaveMerged,
// merged_save.h), and written only when the book held changes the file
// lacks.  An outcome that is true and not `merged` when there was nothing
// to take in (also for a locked book, a file not read whole, one that is
// gone); kChanged, and from then on every save refused, for a changed
// file that cannot be merged.
SaveOutcome TakeInRecordFileChange();

// Why the record file could not be read whole (a Win32 error), 0 when it
// was read whole or there was none.  While it is set no save replaces the
// file, whose unread entries would be lost.
DWORD RecordFileUnreadError();
// The number (from 1) of the loaded record file's first line that a save
// never writes, 0 when it has none.  Before the first save replaces such a
// file its bytes are kept in data\Dat.dat.damaged-YYYYMMDD-HHMMSS.
int64_t RecordFileFirstDamagedLine();
// True while the book holds a change that the record file lacks (its save
// failed or was refused).
bool HasUnsavedChanges();

// What became of the book's unsaved changes as the program ends or the
// book is locked.
struct ExitSave {
  enum Kind {
    kNothingUnsaved,  // the book's file held the book already
    kSaved,           // the last try wrote it to the book's file
    kCopied,          // the book's file could not take it: it went to `copy`
    kNowhere,         // not even the copy could be written (`error`: why)
  } kind = kNothingUnsaved;
  std::string copy;
  DWORD error = 0;
  bool locked = false;  // the book's file is data\Book.locked
};
// With unsaved changes, tries the save once more (quietly) and, should the
// book's file still not take them or have to stay as another program made
// it, writes the whole book to a new data\Dat.unsaved-YYYYMMDD-HHMMSS.dat,
// or, for a locked book, seals it to a new data\Book.unsaved-YYYYMMDD-
// HHMMSS.locked: a locked book is never written in the clear.
ExitSave SaveBeforeExit();

// Records that the record file's entries are not all in the book, for
// Win32 error `error` (not 0): from then on no save replaces the file.
// Used when the book has to drop loaded entries (the windows could not show
// them).
void MarkRecordFileUnread(DWORD error);

// True when some stored login or password equals `text` exactly.  A login
// equal to any stored text is refused by the editor, so that every text it
// adds is the first of its kind.
bool IsStoredText(const char* text);
// True when some stored login or password other than row `row`'s own two
// texts equals `text` exactly: a replace must not make the row's login
// equal to another entry's text, as an add must not.
bool IsStoredTextExceptRow(const char* text, int32_t row);
// True when row `row` names an entry the book holds.
bool HoldsRow(int32_t row);

// Removes row `row`'s entry and every later one, without a save (the
// windows drop the entries they could not show this way); nothing for a
// row the book does not hold.  One walk through the book, however many go.
void DropEntriesFrom(int32_t row);
// Appends the entry as the last row and saves: kSaved or kSaveFailed.  It
// makes no duplicate check (see IsStoredText).
[[nodiscard]] BookChange AddEntry(const char* login, const char* password);
// Overwrites row `row`'s own entry and saves; kRefused (nothing changes)
// for a row the book does not hold.
[[nodiscard]] BookChange ReplaceEntry(int32_t row, const char* login, const char* password);
// Puts the entry in as row `row` (0 to the number of entries), so that the
// rows from there on move down by one, and saves; kRefused (nothing changes)
// for a row outside that range.  It makes no duplicate check.
[[nodiscard]] BookChange InsertEntry(int32_t row, const char* login, const char* password);
// Removes row `row`'s own entry, so that the rows after it move up by one,
// and saves; kRefused (nothing changes) for a row the book does not hold.
[[nodiscard]] BookChange DeleteEntry(int32_t row);
// The password of row `row`'s own entry; nothing for -1 or a row the book
// does not hold.
std::optional<std::string> FindPassword(int32_t row);
// The login of row `row`'s own entry; nothing for -1 or a row the book
// does not hold.
std::optional<std::string> FindLogin(int32_t row);
// The number of entries (rows) the book holds.
int32_t EntryCount();
// Calls `visit` with each entry's login in row order, read in place (valid
// only during the call), until it returns false; the row where it stopped,
// or EntryCount() when it never did.
int32_t VisitLogins(const std::function<bool(std::string_view login)>& visit);

}  // namespace pb
