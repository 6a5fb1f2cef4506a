#pragma once
// Telling the user what went wrong with the book's record file (a save, the
// load at start-up, the last save as the program ends) or with a copy to
// the clipboard.  The record book only answers with outcomes; this is where
// they become message boxes titled "Password Book", owned by the window in
// use.  A copy's message never holds the copied text itself.

#include <string>
#include <vector>

#include "app/book/locked_copies.h"
#include "app/book/locked_file.h"
#include "app/book/record_book.h"
#include "app/book/save_outcome.h"
#include "toolkit/base/win.h"

namespace pb {

struct SaveFailure {
  HWND owner;           // the window in use when the save failed (may be 0)
  DWORD error;          // the Win32 error code that stopped the save or the
                        // load, or kRecordFileChangedError
  std::string message;  // the whole text shown to the user
};

using SaveFailureReporter = void (*)(const SaveFailure& failure);

// The text that tells the user why a save with `outcome` left the record
// file as it was; empty for a save that wrote it.
std::string SaveFailureText(const SaveOutcome& outcome);
// The text that tells the user what the load at start-up left unread or
// found damaged; empty when it read the file whole and clean.
std::string LoadProblemText(const LoadOutcome& outcome);

// Tells the user why a save did not write the record file: a message box
// owned by the thread's active window (the editor while it is open, else
// the main window), unless a reporter has been set; nothing for a save that
// wrote it.
void ReportSaveOutcome(const SaveOutcome& outcome);
// ReportSaveOutcome for the save of a change (kSaveFailed); nothing for a
// change that was saved or refused.
void ReportBookChange(const BookChange& change);
// Tells, in the same way and once the main window shows, that the record
// file could not be read whole at start-up or has lines a save never
// writes; nothing when it was read whole and clean.
void ReportLoadOutcome(const LoadOutcome& outcome);
// Tells, in the same way, where the book that could not be saved was
// written as the program ended or the book was locked (`kept.copy`).
void ReportUnsavedCopy(const ExitSave& kept);
// Asks, in a Yes/No message box owned by the active window, whether to end
// the program although its unsaved changes could be written nowhere
// (`kept.error`); true for Yes.  No is the default button.
bool AskToLoseUnsavedChanges(const ExitSave& kept);
// Tells, in the same way, that the book was not locked because its unsaved
// changes could be written nowhere (`kept.error`).
void ReportLockRefused(const ExitSave& kept);
// The text that tells why data\Book.locked cannot be opened: what a look
// before the password found (`obstacle`, LockedFileObstacle), or what the
// unlock found (`unlocked`); `previousThere` says whether its previous
// version is there to go back to.  Empty when nothing stands in the way.
std::string LockedFileProblemText(DWORD obstacle, const UnlockOutcome& unlocked,
                                  bool previousThere);
// Tells, in the same way, why data\Book.locked cannot be opened.
void ReportLockedFileProblem(DWORD obstacle, const UnlockOutcome& unlocked, bool previousThere);
// The text that tells what turning the lock on did to the plain files
// beside the book; empty when there were none but data\Dat.dat and it went.
std::string PlainFilesSealedText(const PlainFilesSealed& done);
// Tells it, in the same way; nothing when the text is empty.
void ReportPlainFilesSealed(const PlainFilesSealed& done);
// Tells, in the same way, which files sealed under the master password
// before a change could not be sealed anew (and still open with the old
// one); nothing for none.
void ReportNotResealed(const std::vector<std::string>& paths);
// Makes `reporter` receive every later report instead of the message box
// (tests capture reports with it); null restores the message box.
void SetSaveFailureReporter(SaveFailureReporter reporter);
// The system's own description of `error`, without a trailing line end.
std::string SystemErrorText(DWORD error);

// What the user asked to copy.
enum class CopiedItem { kLogin, kPassword };

// Why the copy failed.
enum class CopyProblem {
  kClipboardBusy,     // another program held the clipboard open throughout
  kClipboardRefused,  // the clipboard was open but did not take the text
};

struct CopyFailure {
  HWND owner;           // the window in use when the copy failed (may be 0)
  std::string message;  // the whole text shown to the user
};

using CopyFailureReporter = void (*)(const CopyFailure& failure);

// The text that tells the user why copying `item` failed.
std::string CopyFailureText(CopiedItem item, CopyProblem problem);
// Reports a failed copy: a message box titled "Password Book" owned by the
// thread's active window, unless a reporter has been set.
void ReportCopyFailure(CopiedItem item, CopyProblem problem);
// Makes `reporter` receive every later report instead of the message box
// (tests capture reports with it); null restores the message box.
void SetCopyFailureReporter(CopyFailureReporter reporter);

}  // namespace pb
