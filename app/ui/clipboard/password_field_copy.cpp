#include "app/ui/clipboard/password_field_copy.h"

#include <optional>
#include <string>

#include "app/ui/clipboard/password_clipboard.h"
#include "app/ui/controls/field_text.h"
#include "toolkit/windows/window_subclass.h"

namespace pb {

namespace {

// What one guarded field keeps: the window that owns its copies.  The
// field is followed in UTF-16 (it becomes a Unicode window, called by the
// ...W functions): the exact reading of its text (field_text.h) asks in
// UTF-16, which an ANSI procedure would see translated lossily.
struct Guarded {
  HWND owner = nullptr;
};

// The field's own handling of a message it is handling.
LRESULT Previous(HWND field, UINT message, WPARAM wParam, LPARAM lParam) {
  return tk::CallNextProcedure(field, message, wParam, lParam);
}

// The selected text, in UTF-16; empty when nothing is selected.
std::wstring Selection(HWND field) {
  DWORD start = 0;
  DWORD end = 0;
  Previous(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
           reinterpret_cast<LPARAM>(&end));
  if (end <= start) return {};
  const LRESULT length = Previous(field, WM_GETTEXTLENGTH, 0, 0);
  std::wstring text(static_cast<std::size_t>(length < 0 ? 0 : length) + 1, L'\0');
  Previous(field, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(text.find(L'\0'));
  if (start >= text.size()) return {};
  return text.substr(start, end - start);
}

// Copies the selection as a password; whether it is on the clipboard.
bool CopySelection(const Guarded& guarded, HWND field) {
  const std::wstring selected = Selection(field);
  if (selected.empty()) return false;
  const std::optional<std::string> password = ToAnsiExactly(selected);
  if (!password) {
    MessageBeep(MB_ICONWARNING);
    return false;
  }
  return CopyPassword(password->c_str(), guarded.owner);
}

bool KeyDown(UINT key, bool control, bool shift) {
  return (GetKeyState(static_cast<int>(key)) & 0x8000) != 0 &&
         ((GetKeyState(VK_CONTROL) & 0x8000) != 0) == control &&
         ((GetKeyState(VK_SHIFT) & 0x8000) != 0) == shift &&
         (GetKeyState(VK_MENU) & 0x8000) == 0;
}

LRESULT FieldProcedure(HWND field, UINT message, WPARAM wParam, LPARAM lParam, Guarded& guarded) {
  switch (message) {
    case WM_COPY:
      CopySelection(guarded, field);
      return 0;
    case WM_CUT:
      if (CopySelection(guarded, field)) SendMessageW(field, WM_CLEAR, 0, 0);
      return 0;
    case WM_KEYDOWN:
      // The edit control copies on Ctrl+Insert and cuts on Shift+Delete
      // by itself, not through WM_COPY and WM_CUT.
      if (wParam == VK_INSERT && KeyDown(VK_INSERT, true, false)) {
        SendMessageW(field, WM_COPY, 0, 0);
        return 0;
      }
      if (wParam == VK_DELETE && KeyDown(VK_DELETE, false, true) &&
          !Selection(field).empty()) {
        SendMessageW(field, WM_CUT, 0, 0);
        return 0;
      }
      break;
    default:
      break;
  }
  return Previous(field, message, wParam, lParam);
}

using Guarding = tk::Subclass<Guarded, &FieldProcedure>;

}  // namespace

void GuardPasswordCopies(HWND field, HWND owner) {
  if (field == nullptr || Guarding::Of(field) != nullptr) return;
  Guarding::Add(field, Guarded{owner}, tk::MessageText::kUtf16);
}

}  // namespace pb
