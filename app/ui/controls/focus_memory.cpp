#include "app/ui/controls/focus_memory.h"

#include "toolkit/windows/gadget_registry.h"
#include "toolkit/windows/window_subclass.h"

namespace pb {

namespace {

struct Remembered {
  int32_t firstGadget = 0;
  HWND focus = nullptr;
};

bool IsControlOf(HWND window, HWND control) {
  return control != nullptr && IsChild(window, control) != FALSE;
}

LRESULT RememberingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                             Remembered& remembered) {
  if (message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE) {
    const HWND focus = GetFocus();
    if (IsControlOf(window, focus)) remembered.focus = focus;
  }
  // The default handling of an activation gives the window itself the focus.
  const LRESULT result = tk::CallNextProcedure(window, message, wParam, lParam);
  if (message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0) {
    const HWND first = GadgetID(remembered.firstGadget);
    const HWND target = IsControlOf(window, remembered.focus) ? remembered.focus : first;
    if (IsControlOf(window, target)) SetFocus(target);
  }
  return result;
}

using Remembering = tk::Subclass<Remembered, &RememberingProcedure>;

// A window being minimised is not always deactivated while its control
// still has the focus: it may stay the active window, minimised, and take
// the focus itself when it is restored.  So the control is remembered here
// as well, just before the window is minimised, whoever minimises it (a
// button of the program, the system's command).
LRESULT CALLBACK BeforeMinimise(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_MINMAX) {
    const auto window = reinterpret_cast<HWND>(wParam);
    const WORD command = LOWORD(lParam);
    const bool minimising = command == SW_MINIMIZE || command == SW_SHOWMINIMIZED ||
                            command == SW_SHOWMINNOACTIVE || command == SW_FORCEMINIMIZE;
    Remembered* const remembered = Remembering::Of(window);
    const HWND focus = GetFocus();
    if (minimising && remembered != nullptr && IsControlOf(window, focus)) {
      remembered->focus = focus;
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

void RememberFocus(HWND window, int32_t firstGadget) {
  if (window == nullptr || Remembering::Of(window) != nullptr) return;
  // One hook for the thread, kept for the whole run.
  [[maybe_unused]] static const HHOOK minimiseHook =
      SetWindowsHookExA(WH_CBT, &BeforeMinimise, nullptr, GetCurrentThreadId());
  Remembering::Add(window, Remembered{firstGadget}, tk::MessageText::kAsTheWindow);
}

}  // namespace pb
