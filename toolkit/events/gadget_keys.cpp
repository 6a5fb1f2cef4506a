#include "toolkit/events/gadget_keys.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "toolkit/base/handle_value.h"
#include "toolkit/base/lasting.h"
#include "toolkit/events/event_stack.h"
#include "toolkit/windows/class_name.h"
#include "toolkit/windows/window_classes.h"

namespace {

using Asked = std::vector<std::pair<HWND, int32_t>>;

// Made at first use and kept while the toolkit is loaded: the few windows
// that asked, with their flags.
constinit tk::Lasting<Asked> g_asked;

Asked::iterator Find(HWND window) {
  return std::find_if(g_asked->begin(), g_asked->end(), [window](const auto& w) { return w.first == window; });
}

int32_t FlagsOf(HWND window) {
  const auto found = Find(window);
  return found == g_asked->end() ? 0 : found->second;
}

// A gadget Tab stops at: shown, enabled, and one that takes typing or
// choosing (or marked WS_TABSTOP by its maker); texts, pictures and status
// bars are passed by.
bool TakesTab(HWND gadget) {
  if (IsWindowVisible(gadget) == FALSE || IsWindowEnabled(gadget) == FALSE) return false;
  if ((GetWindowLongA(gadget, GWL_STYLE) & WS_TABSTOP) != 0) return true;
  const tk::ClassName className(gadget);
  const std::string_view name = className.View();
  return name == "Edit" || name == "ListBox" || name == "ComboBox" || name == "Button";
}

// The child of `window` that is or holds `control`.
HWND TopGadget(HWND window, HWND control) {
  while (control != nullptr && GetParent(control) != window) control = GetParent(control);
  return control;
}

// Moves the focus on from `from` (backwards with Shift), in the order the
// gadgets were made, round from the last to the first; false when the
// window has no gadget Tab stops at.
bool MoveFocus(HWND window, HWND from, bool backwards) {
  std::vector<HWND> stops;
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (TakesTab(child)) stops.push_back(child);
  }
  if (stops.empty()) return false;
  const auto at = std::find(stops.begin(), stops.end(), TopGadget(window, from));
  const std::size_t count = stops.size();
  std::size_t next = 0;
  if (at == stops.end()) {
    next = backwards ? count - 1 : 0;
  } else {
    const auto index = static_cast<std::size_t>(at - stops.begin());
    next = backwards ? (index + count - 1) % count : (index + 1) % count;
  }
  SetFocus(stops[next]);
  // As in a dialog, a field reached by Tab has all its text selected.
  const tk::ClassName className(stops[next]);
  if (className.View() == "Edit") SendMessageA(stops[next], EM_SETSEL, 0, -1);
  return true;
}

}  // namespace

TK_API int32_t TK_CALL GADGETKEYS(HWND window, int32_t flags) try {
  if (!tk::IsToolkitWindow(window)) return 0;
  const int32_t kept = flags & (tk::kKeysAsEvents | tk::kKeysMoveFocus);
  const auto found = Find(window);
  if (found != g_asked->end()) {
    if (kept == 0) {
      g_asked->erase(found);
    } else {
      found->second = kept;
    }
  } else if (kept != 0) {
    g_asked->emplace_back(window, kept);
  }
  return 1;
} catch (...) {
  // No memory to note the window: it stays as it was.
  return 0;
}

namespace tk {

bool TakeGadgetKey(const MSG& message) {
  if (message.message != WM_KEYDOWN || g_asked->empty()) return false;
  const HWND window = GetAncestor(message.hwnd, GA_ROOT);
  if (window == nullptr || window == message.hwnd) return false;
  const int32_t flags = FlagsOf(window);
  if ((flags & kKeysMoveFocus) != 0 && message.wParam == VK_TAB && GetKeyState(VK_CONTROL) >= 0 &&
      GetKeyState(VK_MENU) >= 0 && MoveFocus(window, message.hwnd, GetKeyState(VK_SHIFT) < 0)) {
    return true;
  }
  if ((flags & kKeysAsEvents) != 0) {
    RecordEntry({window, kGadgetKeyEntry, static_cast<uint32_t>(message.wParam), HandleValue(message.hwnd)});
  }
  return false;
}

void ForgetGadgetKeys(HWND window) {
  const auto found = Find(window);
  if (found != g_asked->end()) g_asked->erase(found);
}

}  // namespace tk
