#include "app/ui/windows/record_file_watch.h"

#include "app/book/record_book.h"
#include "app/ui/controls/app_state.h"
#include "app/ui/view/book_view.h"
#include "app/ui/view/failure_messages.h"
#include "app/ui/windows/editor_window.h"

namespace pb {

namespace {

// The data folder's change notification, kept for the whole run;
// INVALID_HANDLE_VALUE when the system gave none.
HANDLE g_folderChange = INVALID_HANDLE_VALUE;
// A change was notified and not yet taken in.
bool g_pending = false;

// The main window waits for input: nothing of the program is under way
// that the book's rows could change under (an open editor, a message box's
// question or report, the master-password window all disable it or hide
// it).
bool MainWindowWaits() {
  const HWND main = App().mainWindow;
  return !TheEditor().open && IsWindowVisible(main) != FALSE && IsWindowEnabled(main) != FALSE;
}

void CALLBACK LookAtRecordFile(HWND, UINT, UINT_PTR, DWORD) {
  if (g_folderChange == INVALID_HANDLE_VALUE) {
    g_pending = true;
  } else if (WaitForSingleObject(g_folderChange, 0) == WAIT_OBJECT_0) {
    g_pending = true;
    FindNextChangeNotification(g_folderChange);
  }
  if (!g_pending || !MainWindowWaits()) return;
  g_pending = false;
  const SaveOutcome outcome = TakeInRecordFileChange();
  ShowMergedBook(outcome);
  // A change that cannot be merged is told at the next change, which the
  // save then refuses.
  if (!outcome && outcome.stop != SaveStop::kChanged) ReportSaveOutcome(outcome);
}

}  // namespace

void WatchRecordFile() {
  g_folderChange = FindFirstChangeNotificationA(
      "data", FALSE,
      FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE);
  SetTimer(App().mainWindow, kRecordWatchTimer, kRecordWatchMs, &LookAtRecordFile);
}

}  // namespace pb
