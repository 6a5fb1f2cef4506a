#include "app/ui/input/window_hook.h"

#include "app/ui/controls/app_state.h"
#include "app/ui/lock/lock_watch.h"
#include "app/ui/lock/master_password_window.h"
#include "app/ui/windows/program_end.h"
#include "app/ui/windows/scale_change.h"
#include "toolkit/events/callbacks.h"

namespace pb {

namespace {

// The user brought the program to the front (a click, Alt+Tab, the
// taskbar, a second start) while the master-password window is open: the
// main window hands the front to it.  A minimised book locked by itself
// shows its unlock window only now.
void FollowMainActivation(HWND window, UINT message, WPARAM wParam) {
  if (window == App().mainWindow && message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE) {
    CallMasterPasswordForward();
  }
}

// A non-zero result is the message's answer: the toolkit goes no further.
LRESULT TK_CALL WindowHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (const LRESULT result = FollowScaleChange(window, message, wParam, lParam); result != 0) {
    return result;
  }
  if (WatchSession(window, message, wParam, lParam)) return 1;
  FollowMainActivation(window, message, wParam);
  return FollowSessionEnd(window, message, wParam, lParam);
}

}  // namespace

void InstallWindowHook() { SETWINDOWCALLBACK(WindowHook, tk::kHookSlot); }

}  // namespace pb
