#include "toolkit/events/event_stack.h"

#include <array>

#include "toolkit/base/check.h"

namespace tk {
namespace {

// A fixed array, so recording and popping never allocate.
std::array<StackEntry, kStackLimit + 1> g_slots{};
int32_t g_top = 0;

}  // namespace

bool IsRecordedMessage(UINT message) {
  switch (message) {
    case WM_SIZE:
    case WM_ACTIVATE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_PAINT:
    case WM_CLOSE:
    case WM_VKEYTOITEM:
    case WM_NOTIFY:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_COMMAND:
    case WM_SYSCOMMAND:
    case WM_TIMER:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_MENUSELECT:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
    case WM_MOUSEWHEEL:
    case WM_PARENTNOTIFY:
    case WM_HOTKEY:
    case WM_USER:
      return true;
    default:
      return false;
  }
}

void RecordMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // A full stack records nothing, a close request included: the message is
  // still handled, but WAITEVENT will not hear of it.
  if (g_top >= kStackLimit || !IsRecordedMessage(message)) {
    return;
  }
  g_top = message == WM_CLOSE ? 1 : g_top + 1;
  g_slots[static_cast<size_t>(g_top)] =
      StackEntry{window, message, static_cast<uint32_t>(wParam), static_cast<int32_t>(lParam)};
}

void RecordEntry(const StackEntry& entry) {
  if (g_top >= kStackLimit) return;
  ++g_top;
  g_slots[static_cast<size_t>(g_top)] = entry;
}

int32_t StackTop() { return g_top; }

StackEntry PopEntry() {
  TK_CHECK(g_top > 0);
  const StackEntry entry = g_slots[static_cast<size_t>(g_top)];
  --g_top;
  return entry;
}

}  // namespace tk
