#include "toolkit/events/window_procedure.h"

#include "toolkit/events/bounds.h"
#include "toolkit/events/callbacks.h"
#include "toolkit/events/colour_answer.h"
#include "toolkit/events/event_stack.h"
#include "toolkit/events/event_values.h"
#include "toolkit/events/gadget_keys.h"
#include "toolkit/events/notifications.h"
#include "toolkit/events/scroll_handling.h"
#include "toolkit/windows/background_image.h"
#include "toolkit/windows/status_bar_records.h"
#include "toolkit/windows/top_window.h"

namespace {

void HandleSize(HWND window, LPARAM lParam) {
  // The status bar lays itself out along the new bottom edge when it gets
  // a WM_SIZE of its own.
  if (HWND statusBar = tk::StatusBarOfWindow(window); statusBar != nullptr) {
    SendMessageA(statusBar, WM_SIZE, SIZE_RESTORED, 0);
  }
  const uint32_t size = static_cast<uint32_t>(lParam);
  tk::Events().sizeX = tk::LowWord(size);
  tk::Events().sizeY = tk::HighWord(size);
}

LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (TkCallback hook = tk::ActiveCallback(tk::kHookSlot); hook != nullptr) {
    if (const LRESULT result = hook(window, message, wParam, lParam); result != 0) {
      return result;
    }
  }
  if (tk::IsAnsweredColourMessage(message)) {
    return tk::AnswerColour(window, message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
  }
  // Recorded before it is handled, so whatever the handling sends to this
  // window lies above it on the stack and comes out first.
  tk::RecordMessage(window, message, wParam, lParam);
  switch (message) {
    case WM_GETMINMAXINFO:
      if (tk::BoundsFlag() == 1) {
        WINDOWADDRESSBOUNDS(window, reinterpret_cast<MINMAXINFO*>(lParam));
        return 0;
      }
      break;
    case tk::kForwardMessage:
      SetForegroundWindow(window);
      SendMessageA(window, static_cast<UINT>(lParam), wParam, -1);
      break;
    case WM_HSCROLL:
    case WM_VSCROLL:
      tk::HandleScroll(window, message, wParam, lParam);
      break;
    case WM_CLOSE:
      // Closing is the application's decision, made on event code 2051.
      return 0;
    case WM_SIZE:
      HandleSize(window, lParam);
      break;
    case WM_NOTIFY:
      tk::HandleNotification(window, lParam);
      break;
    case WM_ERASEBKGND:
      // A background picture is painted from its bitmap; without one the
      // class brush erases.
      if (tk::PaintBackgroundImage(window, reinterpret_cast<HDC>(wParam))) return 1;
      break;
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

TK_API LRESULT TK_CALL FBGUIWINPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = Procedure(window, message, wParam, lParam);
  // The window's last message, also when the hook answered it: what
  // opening the window made goes with it.
  if (message == WM_NCDESTROY) {
    tk::ReleaseToolkitWindow(window);
    tk::ForgetGadgetKeys(window);
  }
  return result;
}

namespace tk {

bool IsServedWindow(HWND window) {
  return window != nullptr && GetClassLongPtrA(window, GCLP_WNDPROC) == reinterpret_cast<ULONG_PTR>(&FBGUIWINPROC);
}

}  // namespace tk
