#include "app/ui/lock/book_lock.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/book/locked_copies.h"
#include "app/book/locked_file.h"
#include "app/book/record_book.h"
#include "app/book/record_file.h"
#include "app/book/undo_history.h"
#include "app/ui/clipboard/password_clipboard.h"
#include "app/ui/controls/app_state.h"
#include "app/ui/controls/gadget_numbers.h"
#include "app/ui/controls/program_front.h"
#include "app/ui/controls/show_top_window.h"
#include "app/ui/lock/editor_seal.h"
#include "app/ui/lock/lock_watch.h"
#include "app/ui/lock/master_password_window.h"
#include "app/ui/start/message_lines.h"
#include "app/ui/view/book_view.h"
#include "app/ui/view/failure_messages.h"
#include "app/ui/windows/editor_window.h"
#include "app/ui/windows/program_end.h"
#include "toolkit/base/secret_wipe.h"
#include "toolkit/base/win.h"
#include "toolkit/windows/gadget_registry.h"
#include "toolkit/windows/top_window.h"

namespace pb {

namespace {

constexpr const char* kTitle = "Password Book";

void Tell(const char* text, UINT icon) {
  MessageBoxA(App().mainWindow != nullptr && IsWindowVisible(App().mainWindow) ? App().mainWindow
                                                                               : nullptr,
              MessageBoxLines(text).c_str(), kTitle, MB_OK | icon | MB_TOPMOST);
}

// Asks for the master password until it opens the locked file into the
// book; ends the program when the user closes the window (status 0) or
// the file cannot be opened (status 1, after saying why).
void Unlock(MasterShow show) {
  UnlockOutcome failure{LockedStatus::kOpened, 0};
  const bool unlocked = AskMasterPassword(
      MasterMode::kUnlock,
      [&failure](const MasterFields& fields) -> std::optional<std::string> {
        const UnlockOutcome outcome = UnlockBook(RecordBook(), fields.password);
        if (outcome.status == LockedStatus::kWrongPassword) {
          return std::string(kWrongMasterPassword);
        }
        failure = outcome;
        return std::nullopt;
      },
      show);
  if (!unlocked) EndProgram(0);
  if (failure.status == LockedStatus::kOpened) {
    RememberBookAsRead();
    WatchForLock(&LockBook);
    return;
  }
  ReportLockedFileProblem(0, failure, PreviousLockedFileExists());
  EndProgram(1);
}

// Whether the user goes on with a master password shorter than
// kShortMasterPassword after a warning (No, the default, does not).
bool KeepShortPassword(std::size_t length) {
  const std::string text =
      "This master password has only " + std::to_string(length) +
      (length == 1 ? " character" : " characters") +
      ". Anyone who gets data\\Book.locked can try one password after another for as long as "
      "they like, and a short one is soon found.\n\nUse it anyway?";
  return MessageBoxA(GetActiveWindow(), MessageBoxLines(text).c_str(), kTitle,
                     MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2 | MB_TOPMOST) == IDYES;
}

// Asks for a new master password twice; `removable` lets both fields
// empty stand for "no master password" (an empty string comes back).
// Nothing when the user closed the window.
std::optional<std::string> AskNewPassword(bool removable) {
  std::string chosen;
  const bool done = AskMasterPassword(
      MasterMode::kSet,
      [&chosen, removable](const MasterFields& fields) -> std::optional<std::string> {
        if (fields.password != fields.again) return std::string(kMasterPasswordsDiffer);
        if (fields.password.empty() && !removable) return std::string(kMasterPasswordMissing);
        if (!fields.password.empty() && fields.password.size() < kShortMasterPassword &&
            !KeepShortPassword(fields.password.size())) {
          return std::string(kMasterPasswordTooShort);
        }
        chosen = fields.password;
        return std::nullopt;
      });
  if (!done) return std::nullopt;
  return chosen;
}

void TurnOn() {
  // A record file not read whole holds entries the book lacks: sealing the
  // book and deleting the file would lose them.
  if (const DWORD unread = RecordFileUnreadError(); unread != 0) {
    ReportSaveOutcome({SaveStop::kUnread, unread});
    return;
  }
  // Nor over one another program changed since: a plain save first makes
  // the record file's other-writer check (and says so when it finds one).
  const SaveOutcome saved = SaveRecordFile();
  ShowMergedBook(saved);
  ReportSaveOutcome(saved);
  if (!saved) return;
  // A session lock while the password is typed cancels the window.
  WatchForLock(&LockBook);
  std::optional<std::string> password = AskNewPassword(false);
  if (!password) return;
  const SaveOutcome locked = SetMasterPassword(RecordBook(), *password);
  tk::WipeString(*password);
  ReportSaveOutcome(locked);
  // The plain files go only once the locked one is whole on disk.
  if (locked) {
    ReportPlainFilesSealed(SealPlainFiles());
    WatchForLock(&LockBook);
  }
}

void RemoveLock() {
  if (MessageBoxA(App().mainWindow,
                  MessageBoxLines("Remove the master password? The entries will then be stored "
                                  "unprotected in data\\Dat.dat.")
                      .c_str(),
                  kTitle, MB_YESNO | MB_ICONWARNING | MB_TOPMOST) != IDYES) {
    return;
  }
  // The key goes only once data\Dat.dat holds the book: a removal that
  // cannot write it leaves the book locked as it was.
  const SaveOutcome saved = SavePlainRecordFile();
  ShowMergedBook(saved);
  if (!saved) {
    const std::string why = saved.stop == SaveStop::kChanged
                                ? std::string("Another program has changed data\\Dat.dat.")
                                : SystemErrorText(saved.error);
    Tell(("The master password was not removed: the entries could not be written to "
          "data\\Dat.dat.\n\n" +
          why +
          "\n\nThe book stays locked as it was, with the same master password, in "
          "data\\Book.locked.")
             .c_str(),
         MB_ICONWARNING);
    return;
  }
  ForgetLockKey();
  DeleteLockedFiles();
}

}  // namespace

void LoadBookAtStart() {
  RemoveLeftoverFiles();
  if (!LockedFileExists()) {
    LoadRecordFile();
    return;
  }
  // What no password can open is told before one is asked for.
  if (const DWORD obstacle = LockedFileObstacle(); obstacle != 0) {
    ReportLockedFileProblem(obstacle, {}, PreviousLockedFileExists());
    EndProgram(1);
  }
  if (GetFileAttributesA(kRecordFilePath) != INVALID_FILE_ATTRIBUTES) {
    Tell("data\\Dat.dat is there beside the locked book data\\Book.locked. It is left as it is; "
         "the locked book is opened.",
         MB_ICONINFORMATION);
  }
  Unlock(MasterShow::kInFront);
}

void LockKeyPressed() {
  if (TheEditor().open) return;
  if (!HasLockKey()) {
    TurnOn();
    return;
  }
  LockBook();
}

void LockBook() {
  if (!HasLockKey()) return;
  // The entries leave memory with the lock: changes a save could not write
  // go to a sealed copy first, and the book stays unlocked when even that
  // fails, rather than lose them.
  const ExitSave kept = SaveBeforeExit();
  if (kept.kind == ExitSave::kCopied) ReportUnsavedCopy(kept);
  if (kept.kind == ExitSave::kNowhere) {
    ReportLockRefused(kept);
    return;
  }
  WipeCopiedPassword();
  // What the editor held stays, sealed under the key, until the unlock.
  SealOpenEditor();
  ForgetLockKey();
  // Nothing of the book stays behind the lock, not even what Ctrl+Z could
  // bring back.
  ForgetUndoSteps();
  DropEntriesFrom(0);
  SendMessageA(GadgetID(kLoginList), LB_RESETCONTENT, 0, 0);
  // The unlock window takes the main window's place; it takes the front
  // only from the program itself, never from another program the user
  // works in, nor shows over a minimised book (it comes forward when the
  // user comes back).
  const bool inFront = ProgramHasTheFront() && IsIconic(App().mainWindow) == FALSE;
  Unlock(inFront ? MasterShow::kInFront : MasterShow::kQuietly);
  ShowBookRows();
  ShowTopWindow(App().mainWindow);
  SETWINDOWTOP(App().mainWindow, 1);
  SetForegroundWindow(App().mainWindow);
  ReopenSealedEditor();
}

void ChangeMasterPassword() {
  if (!HasLockKey() || TheEditor().open) return;
  std::optional<std::string> password = AskNewPassword(true);
  if (!password) return;
  if (password->empty()) {
    RemoveLock();
    return;
  }
  std::vector<std::string> notResealed;
  const SaveOutcome changed = SetMasterPassword(RecordBook(), *password, &notResealed);
  tk::WipeString(*password);
  ReportSaveOutcome(changed);
  ReportNotResealed(notResealed);
  NoteInput();
}

}  // namespace pb
