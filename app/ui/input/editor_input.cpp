#include "app/ui/input/editor_input.h"

#include <cstdint>

#include "app/book/locked_file.h"
#include "app/ui/controls/app_state.h"
#include "app/ui/controls/field_focus.h"
#include "app/ui/controls/gadget_numbers.h"
#include "app/ui/input/button_presses.h"
#include "app/ui/input/input_basics.h"
#include "app/ui/lock/book_lock.h"
#include "app/ui/windows/editor_window.h"
#include "app/ui/windows/typed_entry.h"
#include "toolkit/windows/gadgets.h"

namespace pb {

namespace {

void Press(HWND control) {
  switch (GadgetNumberOf(control)) {
    case kRandomButton:
      PressRandomButton();
      return;
    case kConfirmButton:
      SETIMAGEGADGET(kConfirmButton, App().images.confirmPressed);
      CommitEditor();
      return;
    case kCloseMark:
      CloseEditorAsked();
      return;
    case kLoginField:
    case kPasswordField:
      return;
    default:
      // The card itself, a label or the message line.
      DragWindow(TheEditor().window);
      return;
  }
}

bool Key(const MSG& message) {
  // Alt+R comes as a system key: taken here, it is never translated into
  // the WM_SYSCHAR that would beep for a menu the editor does not have.
  if (message.message == WM_SYSKEYDOWN) {
    return message.wParam == 'R' && GetKeyState(VK_CONTROL) >= 0 &&
           PressOnce(message, PressRandomButton);
  }
  switch (message.wParam) {
    case VK_TAB:
      // Two fields: forwards and backwards both lead to the other one.
      FocusField(GadgetNumberOf(message.hwnd) == kLoginField ? kPasswordField : kLoginField);
      return true;
    case VK_RETURN:
      CommitEditor();
      return true;
    case VK_ESCAPE:
      CloseEditorAsked();
      return true;
    case 'R':
      return CtrlOnly() && PressOnce(message, PressRandomButton);
    case 'L':
      // Ctrl+L locks a locked book from the editor too, which the lock
      // keeps sealed until the unlock; turning a lock on waits for the
      // editor to close.
      return CtrlOnly() && !Held(VK_SHIFT) && HasLockKey() && PressOnce(message, LockBook);
    default:
      return false;
  }
}

// An edit control sets its modified flag when the user changes its text
// and clears it when the program sets the text (WM_SETTEXT): the flag, not
// the EN_CHANGE that both send, tells the user's edit from the program's.
bool EditedByUser(HWND field) {
  if (SendMessageA(field, EM_GETMODIFY, 0, 0) == FALSE) return false;
  SendMessageA(field, EM_SETMODIFY, FALSE, 0);
  return true;
}

void Notification(const MSG& message) {
  const int32_t gadget = GadgetNumberOf(message.hwnd);
  if ((gadget == kLoginField || gadget == kPasswordField) &&
      HIWORD(static_cast<UINT>(message.wParam)) == EN_CHANGE && EditedByUser(message.hwnd)) {
    SetGadgetText(kMessageLine, "");
  }
}

}  // namespace

bool EditorInput(const MSG& message) {
  switch (message.message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      Press(message.hwnd);
      return false;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      return Key(message);
    case WM_COMMAND:
      Notification(message);
      return false;
    default:
      return false;
  }
}

}  // namespace pb
