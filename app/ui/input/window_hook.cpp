#include "app/ui/input/window_hook.h"

#include "app/ui/lock/lock_watch.h"
#include "app/ui/windows/program_end.h"
#include "app/ui/windows/scale_change.h"
#include "toolkit/events/callbacks.h"

namespace pb {

namespace {

// A non-zero result is the message's answer: the toolkit goes no further.
LRESULT TK_CALL WindowHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (const LRESULT result = FollowScaleChange(window, message, wParam, lParam); result != 0) {
    return result;
  }
  WatchSession(window, message, wParam, lParam);
  return FollowSessionEnd(window, message, wParam, lParam);
}

}  // namespace

void InstallWindowHook() { SETWINDOWCALLBACK(WindowHook, tk::kHookSlot); }

}  // namespace pb
