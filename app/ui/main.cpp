// The password book: start-up in its fixed order, then the event loop.
#include <string>

#include "app/book/record_book.h"
#include "app/ui/clipboard/password_clipboard.h"
#include "app/ui/controls/app_state.h"
#include "app/ui/input/event_loop.h"
#include "app/ui/input/input_routing.h"
#include "app/ui/input/window_hook.h"
#include "app/ui/lock/book_lock.h"
#include "app/ui/lock/derivation_worker.h"
#include "app/ui/start/data_folder.h"
#include "app/ui/start/dll_search.h"
#include "app/ui/start/other_copies.h"
#include "app/ui/start/single_instance.h"
#include "app/ui/view/book_view.h"
#include "app/ui/view/failure_messages.h"
#include "app/ui/view/merge_view.h"
#include "app/ui/windows/record_file_watch.h"
#include "app/ui/windows/main_window.h"
#include "app/ui/windows/program_end.h"
#include "toolkit/base/win.h"
#include "toolkit/events/callbacks.h"
#include "toolkit/events/message_filter.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // Before any DLL is loaded by its name.
  pb::RestrictDllSearch();
  pb::InstallPasswordWipeAtExit();
  // Without the main skin there is nothing to show; the user is told why.
  if (!pb::FindDataFolder()) pb::EndProgram(1);
  pb::CreateRecordBook();
  pb::AskAboutMergeConflicts();
  // A picture that cannot be read would leave its part of the window
  // unseen without a word.
  if (const std::string unreadable = pb::LoadImages(); !unreadable.empty()) {
    pb::ReportUnreadablePicture(unreadable);
    pb::EndProgram(1);
  }
  // A second copy on the same data folder brings the first one forward.
  if (!pb::ClaimDataFolder()) pb::EndProgram(0);
  pb::CreateMainWindow();
  // The unlock window keeps painting while a key is derived.
  pb::RunDerivationsOffWindowThread();
  pb::LoadBookAtStart();
  pb::ShowBookRows();
  pb::ShowMainWindow();
  pb::PublishMainWindow(pb::App().mainWindow);
  pb::JoinOtherCopies(pb::App().mainWindow);
  pb::ReportLoadOutcome(pb::RecordFileLoadOutcome());
  pb::WatchRecordFile();
  SETWINDOWCALLBACK(pb::SeeFetchedMessage, tk::kMessageCallbackSlot);
  pb::InstallWindowHook();
  tk::SetMessageFilter(&pb::TakeKey);
  pb::RunEventLoop();
}
