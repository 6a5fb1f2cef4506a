#include "toolkit/events/event_loop.h"

#include "toolkit/events/callbacks.h"
#include "toolkit/events/event_stack.h"
#include "toolkit/events/event_translation.h"
#include "toolkit/events/event_values.h"
#include "toolkit/events/gadget_keys.h"
#include "toolkit/events/message_filter.h"
#include "toolkit/events/window_procedure.h"

namespace {

// Messages are fetched and dispatched in their Unicode form: a character
// typed into a Unicode gadget reaches it whole, where an ANSI fetch would
// have turned one the code page lacks into another on the way.  ANSI
// windows, the toolkit's own among them, get theirs translated as ever.
MSG g_message{};

// What every call starts from: no code, and no window, number or position.
void ResetEventValues() {
  tk::EventValues& values = tk::Events();
  values.window = 0;
  values.number = 0;
  values.mouseX = 0;
  values.mouseY = 0;
  values.notification = 0;
}

// Translates and dispatches the message just fetched (unless a window's
// gadget keys or the message filter take it), then shows it to the message
// callback.
void HandFetchedMessage() {
  if (!tk::TakeGadgetKey(g_message) && !tk::FilterTakes(g_message)) {
    TranslateMessage(&g_message);
    DispatchMessageW(&g_message);
  }
  if (TkCallback callback = tk::ActiveCallback(tk::kMessageCallbackSlot); callback != nullptr) {
    callback(g_message.hwnd, g_message.message, g_message.wParam, g_message.lParam);
  }
}

BOOL CALLBACK FindServedWindow(HWND window, LPARAM found) {
  if (!tk::IsServedWindow(window)) return TRUE;
  *reinterpret_cast<bool*>(found) = true;
  return FALSE;
}

// Whether a window of this thread has the toolkit's window procedure: only
// such a window records entries, so without one no event can ever come.
bool AnEventCanCome() {
  bool found = false;
  EnumThreadWindows(GetCurrentThreadId(), FindServedWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

// Pops the newest entry, keeps its message parameters and gives its code.
int32_t TakeNewestEntry() {
  const tk::StackEntry entry = tk::PopEntry();
  tk::Events().wParam = static_cast<int32_t>(entry.wParam);
  tk::Events().lParam = entry.lParam;
  return tk::TranslateEntry(entry);
}

}  // namespace

namespace tk {

MSG* SharedMessage() { return &g_message; }

}  // namespace tk

TK_API int32_t TK_CALL WAITEVENT() {
  ResetEventValues();
  while (tk::StackTop() == 0) {
    if (!AnEventCanCome()) return 0;
    // The result is deliberately not looked at: a WM_QUIT is dispatched and
    // shown to the callback like any other message, and the loop goes on.
    GetMessageW(&g_message, nullptr, 0, 0);
    HandFetchedMessage();
  }
  return TakeNewestEntry();
}

TK_API int32_t TK_CALL WINDOWEVENT() {
  ResetEventValues();
  if (!PeekMessageW(&g_message, nullptr, 0, 0, PM_NOREMOVE)) {
    return 0;
  }
  // Only the messages already waiting are handled: a child control's paint
  // or any other message that records nothing must not leave the caller
  // waiting for input that may never come.
  while (tk::StackTop() == 0) {
    if (!PeekMessageW(&g_message, nullptr, 0, 0, PM_REMOVE)) {
      return 0;
    }
    HandFetchedMessage();
  }
  return TakeNewestEntry();
}
