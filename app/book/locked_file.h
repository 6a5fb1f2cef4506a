#pragma once
// The locked book on disk, data\Book.locked: the record book's entries
// sealed under the key of the master password (lock/locked_format.h).
// While a key is set the book is locked-mode: every save seals the book
// to the locked file instead of writing data\Dat.dat.  A save replaces the
// file the way the record file is replaced (file_replace.h: beside the
// file a link leads to, attributes kept, another program's change
// refused), keeping the version it replaces as <file>.previous beside it;
// it says why a save failed in its outcome (save_outcome.h).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/book/file_replace.h"
#include "app/book/lock/locked_format.h"
#include "app/book/save_outcome.h"
#include "toolkit/base/secret_wipe.h"
#include "toolkit/base/win_system.h"
#include "toolkit/lists/list_core.h"

namespace pb {

inline constexpr const char* kLockedFilePath = "data\\Book.locked";
// The version before the last save, beside the file data\Book.locked leads
// to, under its name with this ending; and where it is copied before it
// replaces the one before it.
inline constexpr const char* kPreviousEnding = ".previous";
inline constexpr const char* kCopyingPreviousEnding = ".previous.tmp";
inline constexpr const char* kPreviousLockedPath = "data\\Book.locked.previous";

// Application error codes (bit 29 set) for what a look at data\Book.locked
// finds before any password is asked.
inline constexpr DWORD kLockedFileEmptyError = 0x20000002;       // 0 bytes
inline constexpr DWORD kLockedFileLinkBrokenError = 0x20000003;  // a link to nothing

// Whether there is anything named data\Book.locked: a file, a folder, or a
// link, also one that leads nowhere.
bool LockedFileExists();
// Whether the previous version of the locked file is there.
bool PreviousLockedFileExists();
// Whether a master password is set for this run (the book is unlocked).
bool HasLockKey();

// What stands in the way of reading data\Book.locked, found before a
// password is asked: 0 when it is a file that may be read; else
// ERROR_DIRECTORY (a folder), kLockedFileEmptyError, kLockedFileLinkBrokenError,
// ERROR_FILE_TOO_LARGE (larger than kMostLockedFileSize), or the Win32
// error of the look (ERROR_FILE_NOT_FOUND when there is nothing).
DWORD LockedFileObstacle();

// What became of an unlock: the file's status once read, or why it could
// not be read.
struct UnlockOutcome {
  LockedStatus status = LockedStatus::kDamaged;
  // Why the file could not be read (status is then kNotLocked): a Win32
  // error, ERROR_SHARING_VIOLATION once another program held it open for
  // about a second, ERROR_FILE_TOO_LARGE, ERROR_NOT_ENOUGH_MEMORY; else 0.
  DWORD readError = 0;
};
// Reads data\Book.locked and, with the right `password`, appends its
// entries to `book` (empty before, and emptied again when memory runs out)
// and keeps the key for later saves.
UnlockOutcome UnlockBook(TkList* book, std::string_view password);
// Sets a new master password: derives its key (fresh salt, default cost)
// and seals `book` with it; the save's outcome, the lock as it was when
// it failed (also when the key cannot be made: ERROR_DLL_NOT_FOUND).
// When it replaces a key, every file sealed under the old one is sealed
// anew under the new one (the previous version, the locked copies beside
// the book); the paths of those that could not be go into `notResealed`.
[[nodiscard]] SaveOutcome SetMasterPassword(TkList* book, std::string_view password,
                                            std::vector<std::string>* notResealed = nullptr);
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
// Seals `texts` under the kept key to the new file `path` (never over an
// existing one), flushed; 0, or the Win32 error (the part-written file is
// deleted again).
DWORD WriteSealedFile(const tk::SecretTexts& texts, const std::string& path);
// `texts` (an even number of them) sealed under the kept key, as a locked
// file's bytes that stay in memory (what the editor held as the book
// locked); nothing without a key or when the library fails.
std::optional<std::string> SealUnderLockKey(const tk::SecretTexts& texts);
// The texts of bytes SealUnderLockKey made, opened under the key kept now
// (appended to `texts`, the caller's to wipe); kOpened, or what stood in
// the way (kWrongPassword without a key or under another one).
LockedStatus OpenUnderLockKey(std::string_view sealed, tk::SecretTexts& texts);
// Reads data\Book.locked as it is now and opens it under the kept key,
// appending its texts to `texts` (the caller's to wipe) and the file's
// stamp, taken before the read, to `stamp`: kOpened; kWrongPassword when it
// is sealed under another key (another master password) or there is no
// key; else what stood in the way (status kNotLocked with the Win32 error,
// or kDamaged).  What the run knows of the file stays as it was.
UnlockOutcome ReadUnderLockKey(tk::SecretTexts& texts, FileStamp& stamp);
// Takes `stamp` as the locked file as this run last read it: the next save
// replaces that file only.
void AdoptLockedStamp(const FileStamp& stamp);
// Deletes data\Book.locked and its previous version (after the lock is
// removed and the book is in data\Dat.dat).
void DeleteLockedFiles();
// Removes what a locked save cut off before its move left behind: the
// temporary file and the previous version's copy.
void RemoveLockedLeftovers();

// The texts of `book` in order, for sealing.
tk::SecretTexts TextsOf(TkList* book);

}  // namespace pb
