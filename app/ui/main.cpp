// The password book: start-up in its fixed order, then the event loop.
#include "app/book/record_book.h"
#include "app/ui/app_state.h"
#include "app/ui/event_loop.h"
#include "app/ui/keyboard.h"
#include "app/ui/main_window.h"
#include "app/ui/password_clipboard.h"
#include "app/ui/pointer_callback.h"
#include "toolkit/base/win.h"
#include "toolkit/events/callbacks.h"
#include "toolkit/events/message_filter.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  pb::WipePasswordAtExit();
  CreateRecordBook();
  pb::LoadImages();
  // Without the main skin there is nothing to show: end quietly.
  if (pb::App().images.mainSkin == nullptr) pb::EndProgram(0);
  pb::CreateMainWindow();
  LoadRecordFile();
  pb::ShowMainWindow();
  SETWINDOWCALLBACK(pb::PointerCallback, tk::kMessageCallbackSlot);
  tk::SetMessageFilter(pb::TakeKey);
  pb::RunEventLoop();
}
