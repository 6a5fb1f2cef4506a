#include "app/ui/view/delete_question.h"

#include <cstdint>
#include <optional>

#include "app/book/record_book.h"
#include "app/ui/controls/app_state.h"
#include "app/ui/controls/gadget_numbers.h"
#include "app/ui/start/message_lines.h"
#include "app/ui/view/book_view.h"
#include "toolkit/base/win.h"
#include "toolkit/windows/list_box.h"

namespace pb {

namespace {

HHOOK g_escapeHook = nullptr;

// A message box with Yes and No has no Cancel, so its dialog loop ignores
// Escape; while the question is open, Escape presses No.
LRESULT CALLBACK EscapeIsNo(int code, WPARAM wParam, LPARAM lParam) {
  const auto* message = reinterpret_cast<const MSG*>(lParam);
  if (code == MSGF_DIALOGBOX && message->message == WM_KEYDOWN && message->wParam == VK_ESCAPE) {
    PostMessageA(GetAncestor(message->hwnd, GA_ROOT), WM_COMMAND, IDNO, 0);
    return TRUE;
  }
  return CallNextHookEx(g_escapeHook, code, wParam, lParam);
}

// The hook for the question's time only, released on every way out.
class EscapeAsNo {
 public:
  EscapeAsNo() {
    g_escapeHook = SetWindowsHookExA(WH_MSGFILTER, &EscapeIsNo, nullptr, GetCurrentThreadId());
  }
  ~EscapeAsNo() {
    if (g_escapeHook != nullptr) UnhookWindowsHookEx(g_escapeHook);
    g_escapeHook = nullptr;
  }
  EscapeAsNo(const EscapeAsNo&) = delete;
  EscapeAsNo& operator=(const EscapeAsNo&) = delete;
};

bool AnsweredYes(const std::string& question) {
  const EscapeAsNo escape;
  return MessageBoxA(App().mainWindow, MessageBoxLines(question).c_str(), "Password Book",
                     MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

}  // namespace

std::string DeleteQuestionText(const std::string& login) {
  return "Delete the entry \"" + login + "\"?";
}

void DeleteSelectedEntryAsked() {
  const int32_t row = GetItemListBox(kLoginList);
  const std::optional<std::string> login = FindLogin(row);
  if (!login || !AnsweredYes(DeleteQuestionText(*login))) return;
  // The answer may have come after the row changed under the box.
  if (GetItemListBox(kLoginList) == row) DeleteSelectedEntry();
}

}  // namespace pb
