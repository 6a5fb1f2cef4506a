#pragma once
// The locked book on disk, data\Book.locked: the record book's entries
// sealed under the key of the master password (lock/locked_format.h).
// While a key is set the book is locked-mode: every save seals the book
// to the locked file instead of writing data\Dat.dat.  A save writes a
// temporary file, flushes it, keeps the file it replaces as
// data\Book.locked.previous and moves the new one in place in one step;
// it refuses a file that another program changed since, and says why a
// save failed in its outcome (save_outcome.h).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/book/lock/locked_format.h"
#include "app/book/save_outcome.h"
#include "toolkit/base/win_system.h"
#include "toolkit/lists/list_core.h"

namespace pb {

inline constexpr const char* kLockedFilePath = "data\\Book.locked";
inline constexpr const char* kTemporaryLockedPath = "data\\Book.locked.tmp";
inline constexpr const char* kPreviousLockedPath = "data\\Book.locked.previous";
// Where the previous version is copied before it replaces the one before.
inline constexpr const char* kCopyingPreviousPath = "data\\Book.locked.previous.tmp";

// Whether data\Book.locked is there.
bool LockedFileExists();
// Whether a master password is set for this run (the book is unlocked).
bool HasLockKey();

// Reads data\Book.locked and, with the right `password`, appends its
// entries to `book` and keeps the key for later saves.  kOpened, or what
// stood in the way (kNotLocked also for a file that cannot be read).
LockedStatus UnlockBook(TkList* book, std::string_view password);
// Sets a new master password: derives its key (fresh salt, default cost)
// and seals `book` with it; the save's outcome, the lock as it was when
// it failed (also when the key cannot be made: ERROR_DLL_NOT_FOUND).
[[nodiscard]] SaveOutcome SetMasterPassword(TkList* book, std::string_view password);
// Drops the key (wiped); later saves write data\Dat.dat again.
void ForgetLockKey();
// Seals `book` to data\Book.locked under the kept key; the outcome is true
// when the file now holds the book (ERROR_INVALID_STATE without a key,
// ERROR_DLL_NOT_FOUND when the cipher cannot be loaded).
SaveOutcome SaveLockedBook(TkList* book);
// Seals `book` under the kept key to a new data\Book.unsaved-YYYYMMDD-
// HHMMSS.locked, never overwriting one, and puts its path into `path`; 0,
// or the Win32 error (ERROR_INVALID_STATE without a key).  A locked book
// that cannot be saved is kept so, never in the clear.
DWORD WriteUnsavedLockedCopy(TkList* book, std::string& path);
// `texts` (an even number of them) sealed under the kept key, as a locked
// file's bytes that stay in memory (what the editor held as the book
// locked); nothing without a key or when the library fails.
std::optional<std::string> SealUnderLockKey(const std::vector<std::string>& texts);
// The texts of bytes SealUnderLockKey made, opened under the key kept now
// (appended to `texts`, the caller's to wipe); kOpened, or what stood in
// the way (kWrongPassword without a key or under another one).
LockedStatus OpenUnderLockKey(std::string_view sealed, std::vector<std::string>& texts);
// Deletes data\Book.locked and its previous version (after the lock is
// removed and the book is in data\Dat.dat).
void DeleteLockedFiles();

}  // namespace pb
