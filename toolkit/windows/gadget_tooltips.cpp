#include "toolkit/windows/gadget_tooltips.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "toolkit/base/lasting.h"
#include "toolkit/windows/common_controls.h"
#include "toolkit/windows/gadget_registry.h"
#include "toolkit/windows/module_instance.h"

namespace {

// Each window's tooltip control.  Made at first use and kept while the
// toolkit is loaded; a window's entry goes when the tooltip is found gone.
using Tooltips = std::vector<std::pair<HWND, HWND>>;
constinit tk::Lasting<Tooltips> g_tooltips;

bool IsTooltipOf(HWND tooltip, HWND window) {
  return IsWindow(tooltip) != FALSE && GetWindow(tooltip, GW_OWNER) == window;
}

// The window's tooltip control; made when `make` and it has none yet
// (throws std::bad_alloc without memory to note it); 0 when there is none.
HWND TooltipOf(HWND window, bool make) {
  Tooltips& tooltips = *g_tooltips;
  // The entries of windows destroyed meanwhile go first: their tooltips
  // went with them, and their handles may name other windows by now.
  std::erase_if(tooltips, [](const auto& entry) { return !IsTooltipOf(entry.second, entry.first); });
  const auto found = std::find_if(tooltips.begin(), tooltips.end(), [window](const auto& e) { return e.first == window; });
  if (found != tooltips.end()) return found->second;
  if (!make || !tk::LoadControlClasses(ICC_WIN95_CLASSES)) return nullptr;
  tooltips.reserve(tooltips.size() + 1);
  const HWND tooltip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                       CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr,
                                       tk::ToolkitInstance(), nullptr);
  if (tooltip != nullptr) tooltips.emplace_back(window, tooltip);
  return tooltip;
}

// The tool of `gadget`: named by its handle, its notifications to `window`.
// The size of the first versions of the record, which every comctl32 takes.
TTTOOLINFOA ToolOf(HWND window, HWND gadget) {
  TTTOOLINFOA tool{};
  tool.cbSize = TTTOOLINFOA_V2_SIZE;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = window;
  tool.uId = reinterpret_cast<UINT_PTR>(gadget);
  return tool;
}

}  // namespace

TK_API int32_t TK_CALL GADGETTOOLTIP(int32_t number, const char* text) try {
  const HWND gadget = GadgetID(number);
  const HWND window = IsWindow(gadget) != FALSE ? GetAncestor(gadget, GA_ROOT) : nullptr;
  if (window == nullptr || window == gadget) return 0;
  const bool removing = text == nullptr || *text == '\0';
  const HWND tooltip = TooltipOf(window, !removing);
  if (tooltip == nullptr) return removing ? 1 : 0;
  TTTOOLINFOA tool = ToolOf(window, gadget);
  const auto record = reinterpret_cast<LPARAM>(&tool);
  const bool known = SendMessageA(tooltip, TTM_GETTOOLINFOA, 0, record) != 0;
  tool = ToolOf(window, gadget);
  if (removing) {
    if (known) SendMessageA(tooltip, TTM_DELTOOLA, 0, record);
    return 1;
  }
  // The control keeps a copy of the text.
  tool.lpszText = const_cast<char*>(text);
  if (known) {
    SendMessageA(tooltip, TTM_UPDATETIPTEXTA, 0, record);
    return 1;
  }
  return SendMessageA(tooltip, TTM_ADDTOOLA, 0, record) != 0 ? 1 : 0;
} catch (...) {
  // No memory to note the window's tooltip control.
  return 0;
}
