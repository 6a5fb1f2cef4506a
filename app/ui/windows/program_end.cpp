#include "app/ui/windows/program_end.h"

#include <cstdlib>

#include "app/book/record_book.h"
#include "app/ui/controls/app_state.h"
#include "app/ui/start/other_copies.h"
#include "app/ui/view/failure_messages.h"
#include "app/ui/windows/typed_entry.h"

namespace pb {

void CloseProgram() {
  // A typed entry is settled first: Cancel, or a store refused, keeps the
  // program running with the editor as it was.
  if (!SettleTypedEntry()) return;
  if (KeepChangesBeforeExit()) EndProgram(0);
}

bool KeepChangesBeforeExit() {
  const ExitSave kept = SaveBeforeExit();
  switch (kept.kind) {
    case ExitSave::kNothingUnsaved:
    case ExitSave::kSaved:
      return true;
    case ExitSave::kCopied:
      ReportUnsavedCopy(kept);
      return true;
    case ExitSave::kNowhere:
      return AskToLoseUnsavedChanges(kept);
  }
  return true;
}

LRESULT FollowSessionEnd(HWND window, UINT message, WPARAM wParam, LPARAM) {
  // Every top-level window is asked; the main window answers for the
  // program, so the changes are kept once.  The hook cannot answer FALSE
  // (0 lets the procedure go on, which answers TRUE): the session ends
  // even when the user said No to losing the changes.
  if (window != App().mainWindow) return 0;
  if (message == WM_QUERYENDSESSION) {
    KeepTypedEntryAtSessionEnd();
    KeepChangesBeforeExit();
    return TRUE;
  }
  if (message == WM_ENDSESSION && wParam != FALSE) EndProgram(0);
  return 0;
}

void EndProgram(int status) {
  LeaveOtherCopies();
  // The exit handlers include the wipe of a copied password.
  std::exit(status);
}

}  // namespace pb
