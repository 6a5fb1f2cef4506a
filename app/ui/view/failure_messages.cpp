#include "app/ui/view/failure_messages.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/ui/start/message_lines.h"

namespace pb {

namespace {

SaveFailureReporter g_saveReporter = nullptr;
CopyFailureReporter g_copyReporter = nullptr;

constexpr const char* kTitle = "Password Book";

constexpr const char* kRecordFileName = "data\\Dat.dat";
constexpr const char* kLockedFileName = "data\\Book.locked";

// What becomes of a change that could not be written to the record file,
// or to the locked file (`locked`), whose copy is locked too.
std::string KeptInMemory(bool locked = false) {
  if (locked) {
    return "The change is kept in memory: a later change that can be saved saves it too, and "
           "when the program ends it tries once more and otherwise locks the whole book with the "
           "same master password in a copy beside data\\Book.locked. Locking the book does the "
           "same first.";
  }
  return "The change is kept in memory: a later change that can be saved saves it too, and when "
         "the program ends it tries once more and otherwise writes the whole book to a copy "
         "beside data\\Dat.dat.";
}

void ShowMessageBox(HWND owner, const std::string& message) {
  MessageBoxA(owner, MessageBoxLines(message).c_str(), kTitle, MB_OK | MB_ICONWARNING);
}

// The window in use owns the message: the editor while it is open (it is
// then the active window and the main window is disabled), else the main
// window.
void Report(DWORD error, std::string message) {
  const SaveFailure failure{GetActiveWindow(), error, std::move(message)};
  if (g_saveReporter != nullptr) {
    g_saveReporter(failure);
  } else {
    ShowMessageBox(failure.owner, failure.message);
  }
}

std::string UnreadRecordFileText(DWORD error) {
  return "Your change could not be written to data\\Dat.dat, because the file could not be read "
         "whole when the program started:\n\n" +
         SystemErrorText(error) +
         "\n\nSo that none of its entries are lost, the file is left as it is. " + KeptInMemory() +
         " Close the program, make sure the file can be read, and start it again.";
}

// Why another program's change of the book's file could not be merged.
const char* NotMergedText(const SaveOutcome& outcome) {
  if (outcome.otherMasterPassword) {
    return " It is locked with another master password, so its entries could not be merged "
           "with yours.";
  }
  if (outcome.locked) {
    return " Its entries could not be merged with yours: the file could not be read whole, or "
           "it is damaged.";
  }
  return " Its entries could not be merged with yours: the file could not be read whole, or it "
         "has lines that Password Book never writes.";
}

std::string ChangedRecordFileText(const SaveOutcome& outcome) {
  const bool locked = outcome.locked;
  return std::string("Your change could not be written to ") +
         (locked ? kLockedFileName : kRecordFileName) +
         ", because another program has changed the file since Password Book last read or wrote "
         "it (a backup that was restored, or a sync tool, for example)." +
         NotMergedText(outcome) +
         "\n\nSo that nothing the "
         "other program wrote is lost, the file is left as it is, and no change is written to it "
         "until the program is started again. " +
         KeptInMemory(locked) +
         " Close the program and start it again; it then shows the entries the file holds "
         "now, and you can make your change again.";
}

std::string DamagedCopyFailureText(DWORD error) {
  return "Your change could not be written to data\\Dat.dat, because the file has lines that "
         "could not be read, and the copy of its original bytes that is kept before it is "
         "replaced could not be made:\n\n" +
         SystemErrorText(error) + "\n\nSo that they are not lost, the file is left as it is. " +
         KeptInMemory();
}

std::string FailedSaveText(DWORD error, bool locked) {
  return std::string("Your change could not be written to ") +
         (locked ? kLockedFileName : kRecordFileName) + ":\n\n" + SystemErrorText(error) +
         "\n\n" + KeptInMemory(locked);
}

std::string UnreadAtStartText(DWORD error) {
  // Memory runs out only for a line far longer than any entry: the file is
  // damaged, or is not a record file at all.
  const char* remedy = error == ERROR_NOT_ENOUGH_MEMORY
                           ? "put a good copy of the file in its place (one of its lines is too "
                             "long to be held in memory, so the file is damaged or is not a "
                             "record file of this program)"
                           : "make sure the file can be read (close any program that holds it "
                             "open)";
  return "The entries in data\\Dat.dat could not be read whole when the program started:\n\n" +
         SystemErrorText(error) +
         "\n\nThe list may therefore lack some of them or all of them. They are still in the "
         "file, which the program leaves as it is so that none are lost. " +
         KeptInMemory() + " Close the program, " + remedy + ", and start it again.";
}

std::string DamagedAtStartText(int64_t firstLine) {
  return "data\\Dat.dat has lines that could not be read (the first is line " +
         std::to_string(firstLine) +
         "): the file is damaged, or another program wrote them.\n\nThey are shown as "
         "well as they can be read. Before your first change replaces the file, its "
         "original bytes are kept in a copy beside it (data\\Dat.dat.damaged-...), which "
         "is never overwritten.";
}

// One path per line, indented.
std::string PathLines(const std::vector<std::string>& paths) {
  std::string lines;
  for (const std::string& path : paths) lines += "\n    " + path;
  return lines;
}

std::string UnsavedCopiesFoundText(const std::vector<std::string>& copies) {
  return "There is no book in the data folder (neither data\\Dat.dat nor data\\Book.locked), "
         "but there are copies of changes that an earlier run could not save:\n" +
         PathLines(copies) +
         "\n\nThe list starts empty. To use a copy, close the program and put it in place of "
         "data\\Dat.dat (a .dat copy) or of data\\Book.locked (a .locked copy, which opens "
         "with the master password it was locked with).";
}

// Why data\Book.locked could not be read, in words (a Win32 error).
std::string LockedReadProblem(DWORD error) {
  switch (error) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return "it is in use by another program (a backup, a sync tool or a virus scanner, say), "
             "which held it open throughout. Close that program, or wait for it, and start "
             "Password Book again.";
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return "it was not found (it, or the data folder, was moved or deleted). Put it back and "
             "start the program again.";
    case ERROR_ACCESS_DENIED:
      return "access to it is denied. Make sure your account may read it, and start the "
             "program again.";
    case ERROR_FILE_TOO_LARGE:
      return "it is too large to be a locked book (more than " +
             std::to_string(kMostLockedFileSize / (1024 * 1024)) +
             " MiB): it is not a file of this program.";
    case ERROR_NOT_ENOUGH_MEMORY:
      return "there is not enough memory to open it. Close other programs and start Password "
             "Book again.";
    case ERROR_DIRECTORY:
      return "it is a folder, not a file.";
    case kLockedFileEmptyError:
      return "it is empty (0 bytes): the book it held is not in it.";
    case kLockedFileLinkBrokenError:
      return "it is a link that leads to no file (the folder it leads to may be missing or not "
             "yet synced). Make the file it leads to available and start the program again.";
    default:
      return "it could not be read:\n\n" + SystemErrorText(error);
  }
}

// The way back to the version before the last save, when there is one.
std::string PreviousVersionAdvice(bool previousThere) {
  if (!previousThere) return " There is no earlier version (data\\Book.locked.previous) beside it.";
  return " To go back to the version before the last save, close the program, rename "
         "data\\Book.locked (keep it) and copy data\\Book.locked.previous to "
         "data\\Book.locked.";
}

// The error a save's report carries.
DWORD ReportedError(const SaveOutcome& outcome) {
  return outcome.stop == SaveStop::kChanged ? kRecordFileChangedError : outcome.error;
}

}  // namespace

std::string SystemErrorText(DWORD error) {
  char* text = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string result = length == 0 ? std::string{} : std::string(text, length);
  LocalFree(text);
  while (!result.empty() &&
         (result.back() == '\n' || result.back() == '\r' || result.back() == ' ')) {
    result.pop_back();
  }
  // Some codes have no text in the system's tables; the number still helps.
  if (result.empty()) result = "Error " + std::to_string(error) + ".";
  return result;
}

std::string SaveFailureText(const SaveOutcome& outcome) {
  switch (outcome.stop) {
    case SaveStop::kNone:
      return {};
    case SaveStop::kUnread:
      return UnreadRecordFileText(outcome.error);
    case SaveStop::kChanged:
      return ChangedRecordFileText(outcome);
    case SaveStop::kDamagedNotKept:
      return DamagedCopyFailureText(outcome.error);
    case SaveStop::kFailed:
      return FailedSaveText(outcome.error, outcome.locked);
  }
  return {};
}

std::string LoadProblemText(const LoadOutcome& outcome) {
  if (outcome.unreadError != 0) return UnreadAtStartText(outcome.unreadError);
  if (outcome.firstDamagedLine != 0) return DamagedAtStartText(outcome.firstDamagedLine);
  if (!outcome.unsavedCopies.empty()) return UnsavedCopiesFoundText(outcome.unsavedCopies);
  return {};
}

void ReportSaveOutcome(const SaveOutcome& outcome) {
  if (outcome) return;
  Report(ReportedError(outcome), SaveFailureText(outcome));
}

void ReportBookChange(const BookChange& change) {
  if (change == BookChange::kSaveFailed) ReportSaveOutcome(change.save);
}

void ReportLoadOutcome(const LoadOutcome& outcome) {
  const std::string text = LoadProblemText(outcome);
  if (text.empty()) return;
  Report(outcome.unreadError, text);
}

void ReportUnsavedCopy(const ExitSave& kept) {
  if (!kept.locked) {
    Report(0, "Your last changes could not be written to data\\Dat.dat, so the whole book has "
              "been written to\n\n" +
                  kept.copy +
                  "\n\nin the program's folder, in the same format. To use it, close the program "
                  "and put it in place of data\\Dat.dat (the program reads only Dat.dat).");
    return;
  }
  Report(0, "Your last changes could not be written to data\\Book.locked, so the whole book has "
            "been locked with the same master password and written to\n\n" +
                kept.copy +
                "\n\nin the program's folder. To use it, close the program and put it in place "
                "of data\\Book.locked (the program reads only Book.locked).");
}

// What the user is told when the changes could be written nowhere.
std::string NowhereText(const ExitSave& kept) {
  return std::string("Your last changes could not be written to ") +
         (kept.locked ? kLockedFileName : kRecordFileName) + ", nor to a copy beside it:\n\n" +
         SystemErrorText(kept.error);
}

bool AskToLoseUnsavedChanges(const ExitSave& kept) {
  const std::string message = NowhereText(kept) + "\n\nEnd the program and lose them?";
  return MessageBoxA(GetActiveWindow(), MessageBoxLines(message).c_str(), kTitle,
                     MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

void ReportLockRefused(const ExitSave& kept) {
  Report(kept.error, NowhereText(kept) +
                         "\n\nThe book stays unlocked so that they are not lost. Lock it once they "
                         "are saved.");
}

std::string LockedFileProblemText(DWORD obstacle, const UnlockOutcome& unlocked,
                                  bool previousThere) {
  const bool notAFile = obstacle == ERROR_DIRECTORY || obstacle == kLockedFileLinkBrokenError ||
                        obstacle == ERROR_FILE_TOO_LARGE;
  if (obstacle != 0) {
    return "data\\Book.locked cannot be opened: " + LockedReadProblem(obstacle) +
           (notAFile ? "" : " It is left as it is." + PreviousVersionAdvice(previousThere));
  }
  if (unlocked.readError != 0) {
    return "data\\Book.locked cannot be opened: " + LockedReadProblem(unlocked.readError) +
           " It is left as it is; nothing says that it is damaged.";
  }
  switch (unlocked.status) {
    case LockedStatus::kOpened:
    case LockedStatus::kWrongPassword:
      return {};
    case LockedStatus::kNewerVersion:
      return "data\\Book.locked was made by a later version of Password Book and cannot be "
             "opened here.";
    case LockedStatus::kNoCryptography:
      return "data\\Book.locked cannot be opened: libgcrypt-20.dll or libgpg-error-0.dll is "
             "missing beside the program.";
    case LockedStatus::kNotLocked:
    case LockedStatus::kDamaged:
      break;
  }
  return "data\\Book.locked is damaged or was changed and cannot be opened. It is left as it "
         "is." +
         PreviousVersionAdvice(previousThere);
}

void ReportLockedFileProblem(DWORD obstacle, const UnlockOutcome& unlocked, bool previousThere) {
  const std::string text = LockedFileProblemText(obstacle, unlocked, previousThere);
  if (!text.empty()) Report(obstacle != 0 ? obstacle : unlocked.readError, text);
}

std::string PlainFilesSealedText(const PlainFilesSealed& done) {
  std::string text;
  if (done.recordFileError != 0) {
    text += "The book is locked in data\\Book.locked, but its unprotected file\n\n    " +
            done.recordFile + "\n\ncould not be deleted:\n\n" +
            SystemErrorText(done.recordFileError) +
            "\n\nIt still holds every password in the clear. Close the program that holds it "
            "open and delete it yourself.";
  }
  if (!done.sealed.empty()) {
    if (!text.empty()) text += "\n\n";
    text += "These unprotected copies beside the book were locked with the same master "
            "password, and the plain copies deleted:\n" +
            PathLines(done.sealed) +
            "\n\nTo use one, close the program and put it in place of data\\Book.locked. "
            "Removing the master password later leaves them locked.";
  }
  if (!done.notSealed.empty()) {
    if (!text.empty()) text += "\n\n";
    text += "These unprotected copies beside the book could not be locked and are left as they "
            "are, every password in them in the clear:\n";
    for (const FileLeft& left : done.notSealed) {
      text += "\n    " + left.path + ": " + SystemErrorText(left.error);
    }
  }
  return text;
}

void ReportPlainFilesSealed(const PlainFilesSealed& done) {
  const std::string text = PlainFilesSealedText(done);
  if (!text.empty()) Report(done.recordFileError, text);
}

void ReportNotResealed(const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  Report(0, "The master password is changed, but these files could not be locked anew with it "
            "and still open with the old one:\n" +
                PathLines(paths) +
                "\n\nDelete them yourself if the old master password may be known.");
}

void SetSaveFailureReporter(SaveFailureReporter reporter) { g_saveReporter = reporter; }

std::string CopyFailureText(CopiedItem item, CopyProblem problem) {
  const std::string what = item == CopiedItem::kLogin ? "login" : "password";
  const std::string cause = problem == CopyProblem::kClipboardBusy
                                ? "another program is using the clipboard"
                                : "the clipboard did not take it (the system may be short of memory)";
  return "The " + what + " could not be copied: " + cause + ".\n\nTry again in a moment.";
}

void ReportCopyFailure(CopiedItem item, CopyProblem problem) {
  // The window in use owns the message, so that it shows in front of it.
  const CopyFailure failure{GetActiveWindow(), CopyFailureText(item, problem)};
  if (g_copyReporter != nullptr) {
    g_copyReporter(failure);
  } else {
    ShowMessageBox(failure.owner, failure.message);
  }
}

void SetCopyFailureReporter(CopyFailureReporter reporter) { g_copyReporter = reporter; }

}  // namespace pb
