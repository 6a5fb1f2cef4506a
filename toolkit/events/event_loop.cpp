#include "toolkit/events/event_loop.h"

#include "toolkit/events/callbacks.h"
#include "toolkit/events/event_stack.h"
#include "toolkit/events/event_translation.h"
#include "toolkit/events/event_values.h"
#include "toolkit/events/message_filter.h"

namespace {

MSG g_message{};

// What every call starts from: no code, and no window, number or position.
void ResetEventValues() {
  tk::EventValues& values = tk::Events();
  values.window = 0;
  values.number = 0;
  values.mouseX = 0;
  values.mouseY = 0;
}

}  // namespace

namespace tk {

MSG* SharedMessage() { return &g_message; }

}  // namespace tk

TK_API int32_t TK_CALL WAITEVENT() {
  ResetEventValues();
  while (tk::StackTop() == 0) {
    // The result is deliberately not looked at: a WM_QUIT is dispatched and
    // shown to the callback like any other message, and the loop goes on.
    GetMessageA(&g_message, nullptr, 0, 0);
    if (!tk::FilterTakes(g_message)) {
      TranslateMessage(&g_message);
      DispatchMessageA(&g_message);
    }
    if (TkCallback callback = tk::ActiveCallback(tk::kMessageCallbackSlot); callback != nullptr) {
      callback(g_message.hwnd, g_message.message, g_message.wParam, g_message.lParam);
    }
  }
  const tk::StackEntry entry = tk::PopEntry();
  tk::Events().wParam = static_cast<int32_t>(entry.wParam);
  tk::Events().lParam = entry.lParam;
  return tk::TranslateEntry(entry);
}

TK_API int32_t TK_CALL WINDOWEVENT() {
  ResetEventValues();
  if (!PeekMessageA(&g_message, nullptr, 0, 0, PM_NOREMOVE)) {
    return 0;
  }
  return WAITEVENT();
}
