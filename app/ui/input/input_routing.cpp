#include "app/ui/input/input_routing.h"

#include "app/ui/controls/app_state.h"
#include "app/ui/input/button_presses.h"
#include "app/ui/input/editor_input.h"
#include "app/ui/input/main_window_input.h"
#include "app/ui/windows/editor_window.h"

namespace pb {

bool RouteInput(const MSG& message) {
  if (message.hwnd == nullptr) return false;
  const HWND window = GetAncestor(message.hwnd, GA_ROOT);
  if (window == nullptr) return false;
  if (window == App().mainWindow) return MainWindowInput(message);
  if (TheEditor().open && window == TheEditor().window) return EditorInput(message);
  return false;
}

bool TakeKey(const MSG& message) {
  switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_CHAR:
      return RouteInput(message);
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (message.wParam == VK_DELETE || message.wParam == 'R') ShowButtonsUp();
      return false;
    default:
      return false;
  }
}

LRESULT TK_CALL SeeFetchedMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONUP:
      ShowButtonsUp();
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
      RouteInput(MSG{window, message, wParam, lParam, 0, {}});
      break;
    default:
      break;
  }
  return 0;
}

}  // namespace pb
