#include "app/ui/input/input_basics.h"

namespace pb {

int32_t GadgetNumberOf(HWND control) {
  // A popup's "control id" is its menu: the top-level windows have none.
  if (control == nullptr || (GetWindowLongPtrA(control, GWL_STYLE) & WS_CHILD) == 0) return 0;
  return GetDlgCtrlID(control);
}

bool Held(int key) { return GetKeyState(key) < 0; }

bool CtrlOnly() { return Held(VK_CONTROL) && !Held(VK_MENU); }

bool Plain() { return !Held(VK_CONTROL) && !Held(VK_MENU) && !Held(VK_SHIFT); }

void DragWindow(HWND window) {
  // A closed editor leaves a handle to no window: there is nothing to move
  // then, and releasing the capture would cut off the drag-selection that
  // a control has just started with this very press.
  if (IsWindow(window) == FALSE) return;
  ReleaseCapture();
  SendMessageA(window, WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

}  // namespace pb
