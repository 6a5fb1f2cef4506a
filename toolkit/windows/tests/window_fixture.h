#pragma once
// Test support for the windows-and-gadgets tests: a hidden toolkit window
// that is closed at the end of the test, and a bounded message pump.

#include <cstdint>
#include <string>

#include "toolkit/base/tk_string.h"
#include "toolkit/base/win.h"

namespace tk_test {

// Dispatches waiting messages until `done()` holds or `milliseconds` have
// passed; true when `done()` held.
template <class Done>
bool PumpUntil(Done done, DWORD milliseconds = 3000) {
  const ULONGLONG deadline = GetTickCount64() + milliseconds;
  for (;;) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    if (done()) return true;
    if (GetTickCount64() >= deadline) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

// Dispatches what is waiting now, and what that causes, then returns.
void Flush();

// A toolkit window opened by OpenWindow (hidden unless `style` says
// otherwise), which becomes the current gadget list; closed on scope exit.
class ToolkitWindow {
 public:
  explicit ToolkitWindow(int32_t width = 400, int32_t height = 300,
                         uint32_t style = WS_OVERLAPPEDWINDOW);
  ~ToolkitWindow();
  ToolkitWindow(const ToolkitWindow&) = delete;
  ToolkitWindow& operator=(const ToolkitWindow&) = delete;
  HWND get() const { return window_; }

 private:
  HWND window_;
};

// A toolkit string taken into a std::string.
inline std::string Text(TkString text) { return tk::TakeString(text); }

// The window text of any window, read whole.
std::string WindowText(HWND window);

}  // namespace tk_test
