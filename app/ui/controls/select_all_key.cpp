#include "app/ui/controls/select_all_key.h"

#include "toolkit/windows/window_subclass.h"

namespace pb {

namespace {

// What Ctrl+A types: the first control character.
constexpr WPARAM kCtrlACharacter = 0x01;

struct Selecting {};

bool Held(int key) { return GetKeyState(key) < 0; }

LRESULT FieldProcedure(HWND field, UINT message, WPARAM wParam, LPARAM lParam, Selecting&) {
  const bool ctrlA = Held(VK_CONTROL) && !Held(VK_MENU) && !Held(VK_SHIFT);
  if (message == WM_KEYDOWN && wParam == 'A' && ctrlA) {
    tk::CallNextProcedure(field, EM_SETSEL, 0, -1);
    return 0;
  }
  // The edit control would beep at it, or type it.
  if (message == WM_CHAR && wParam == kCtrlACharacter) return 0;
  return tk::CallNextProcedure(field, message, wParam, lParam);
}

using SelectingAll = tk::Subclass<Selecting, &FieldProcedure>;

}  // namespace

void SelectAllOnCtrlA(HWND field) {
  // In UTF-16, as the fields' other subclasses: an ANSI subclass would
  // translate every UTF-16 text sent to the field into the code page, and
  // an edit control keeps any character it is given.
  SelectingAll::Add(field, Selecting{}, tk::MessageText::kUtf16);
}

}  // namespace pb
