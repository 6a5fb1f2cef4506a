#include "app/ui/input/main_window_input.h"

#include <cstdint>

#include "app/ui/clipboard/row_copies.h"
#include "app/ui/controls/app_state.h"
#include "app/ui/controls/field_focus.h"
#include "app/ui/controls/gadget_numbers.h"
#include "app/ui/input/button_presses.h"
#include "app/ui/input/input_basics.h"
#include "app/ui/lock/book_lock.h"
#include "app/ui/view/book_view.h"
#include "app/ui/windows/editor_window.h"
#include "app/ui/windows/program_end.h"
#include "toolkit/windows/gadget_registry.h"
#include "toolkit/windows/gadgets.h"
#include "toolkit/windows/list_box.h"

namespace pb {

namespace {

// Shows the pressed picture of `button` for the pause, acts, and shows its
// normal picture again (the window may be gone or minimised by then).
template <class Action>
void PressPictureButton(int32_t button, HBITMAP pressed, HBITMAP normal, Action action) {
  SETIMAGEGADGET(button, pressed);
  Sleep(kButtonPause);
  action();
  SETIMAGEGADGET(button, normal);
}

// The press that opened the editor goes on as a drag of it while the
// button stays down, so the new editor can be put in place at once.
void FollowTheHeldButton() {
  if (TheEditor().open) DragWindow(TheEditor().window);
}

void Press(HWND control) {
  AppState& app = App();
  switch (GadgetNumberOf(control)) {
    case kLoginList:
    case kSearchField:
      // The control's own press handling has started its drag-selection.
      return;
    case kAddButton:
      PressAddButton();
      FollowTheHeldButton();
      return;
    case kEditButton:
      PressEditButton();
      FollowTheHeldButton();
      return;
    case kDeleteButton:
      PressDeleteButton();
      return;
    case kLockButton:
      // Back to its normal picture first: the master-password window takes
      // the release.
      PressPictureButton(kLockButton, app.images.lockPressed, app.images.lock, [] {});
      LockKeyPressed();
      return;
    case kMinimiseButton:
      PressPictureButton(kMinimiseButton, app.images.minimisePressed, app.images.minimise,
                         [&] { ShowWindow(app.mainWindow, SW_MINIMIZE); });
      return;
    case kCloseButton:
      PressPictureButton(kCloseButton, app.images.closePressed, app.images.close, CloseProgram);
      return;
    default:
      // The card itself, or a label on it.
      DragWindow(app.mainWindow);
      return;
  }
}

// Where a mouse message's press is, in its window's client coordinates
// (signed: a captured press may lie left of or above the window).
POINT PressPoint(const MSG& message) {
  const auto value = static_cast<DWORD>(message.lParam);
  return {static_cast<int16_t>(LOWORD(value)), static_cast<int16_t>(HIWORD(value))};
}

bool NoTextSelected(HWND field) {
  DWORD start = 0;
  DWORD end = 0;
  SendMessageA(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return start == end;
}

// The copies of the selected row, in the list and in the search field.
bool CopyKey(WPARAM key) {
  if (key == 'C') {
    CopySelectedPassword();
    return true;
  }
  if (key == 'B') {
    CopySelectedLogin();
    return true;
  }
  return false;
}

bool ListKey(const MSG& message) {
  const WPARAM key = message.wParam;
  if (Plain() && key == VK_RETURN) {
    // Without a selected row Enter is the list's own.
    return GetItemListBox(kLoginList) >= 0 && PressOnce(message, PressEditButton);
  }
  if (Plain() && key == VK_DELETE) return PressOnce(message, PressDeleteKey);
  if (!CtrlOnly()) return false;
  if (key == 'Z') return PressOnce(message, UndoShownChange);
  return CopyKey(key);
}

bool SearchFieldKey(const MSG& message) {
  const WPARAM key = message.wParam;
  if (Plain() && (key == VK_RETURN || key == VK_DOWN)) {
    SetFocus(GadgetID(kLoginList));
    return true;
  }
  // With some of its text selected, Ctrl+C is the field's own copy.
  return CtrlOnly() && NoTextSelected(message.hwnd) && CopyKey(key);
}

// Ctrl+L locks (or first sets a master password), Ctrl+Shift+L changes
// or removes it: on the main window itself as on its controls.
bool LockKey(const MSG& message) {
  if (message.message != WM_KEYDOWN || message.wParam != 'L' || !CtrlOnly()) return false;
  if (Held(VK_SHIFT)) {
    ChangeMasterPassword();
  } else {
    LockKeyPressed();
  }
  return true;
}

bool Key(const MSG& message) {
  if (message.message != WM_KEYDOWN) return false;
  const WPARAM key = message.wParam;
  const int32_t gadget = GadgetNumberOf(message.hwnd);
  // The keys of the main window are its controls'.
  if (gadget == 0) return false;
  if (key == VK_TAB) {
    if (gadget == kLoginList) {
      FocusSearchField();
    } else {
      SetFocus(GadgetID(kLoginList));
    }
    return true;
  }
  if ((CtrlOnly() && key == 'N') || (Plain() && key == VK_INSERT)) {
    return PressOnce(message, PressAddButton);
  }
  if (Plain() && key == VK_F2) return PressOnce(message, PressEditButton);
  if (gadget == kLoginList) return ListKey(message);
  if (gadget == kSearchField) return SearchFieldKey(message);
  return false;
}

// A character typed while the list has the caret goes on the end of the
// search field's text, and the caret with it: the list's own jump to the
// next row starting with that letter would land on an arbitrary row (the
// rows are in the book's order, not sorted), and the key was most likely
// meant for the search field the caret just left.  Control characters
// (Enter, Ctrl+letters) stay the list's.
bool TypedIntoList(const MSG& message) {
  if (GadgetNumberOf(message.hwnd) != kLoginList || message.wParam < 0x20 ||
      message.wParam == 0x7F) {
    return false;
  }
  const HWND search = GadgetID(kSearchField);
  SetFocus(search);
  const LRESULT end = SendMessageA(search, WM_GETTEXTLENGTH, 0, 0);
  SendMessageA(search, EM_SETSEL, static_cast<WPARAM>(end), end);
  SendMessageA(search, WM_CHAR, message.wParam, message.lParam);
  return true;
}

void Notification(const MSG& message) {
  const int32_t gadget = GadgetNumberOf(message.hwnd);
  const UINT code = HIWORD(static_cast<UINT>(message.wParam));
  if (gadget == kLoginList && code == LBN_DBLCLK) {
    CopySelectedPassword();
  } else if (gadget == kSearchField && code == EN_CHANGE) {
    // Only a change of the text searches: the focus leaving the field for
    // the list must not put back the hit over the row just clicked.
    SearchLogins();
  }
}

}  // namespace

bool MainWindowInput(const MSG& message) {
  // While the editor is open the main window is disabled; a message still
  // queued from before its opening changes nothing under it.
  const bool editorOpen = TheEditor().open;
  switch (message.message) {
    case WM_LBUTTONDOWN:
      if (!editorOpen) Press(message.hwnd);
      return false;
    case WM_LBUTTONDBLCLK:
      // The list's double click is its own notification (LBN_DBLCLK).
      if (!editorOpen && GadgetNumberOf(message.hwnd) != kLoginList) Press(message.hwnd);
      return false;
    case WM_RBUTTONDOWN:
      if (GadgetNumberOf(message.hwnd) == kLoginList) {
        CopyLoginOfRowAt(PressPoint(message));
      }
      return false;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      return LockKey(message) || (!editorOpen && Key(message));
    case WM_CHAR:
      return !editorOpen && TypedIntoList(message);
    case WM_COMMAND:
      Notification(message);
      return false;
    default:
      return false;
  }
}

}  // namespace pb
