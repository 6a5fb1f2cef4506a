#pragma once
// Test support for the windows-and-gadgets tests: a hidden toolkit window
// that is closed at the end of the test (the bounded pump is pump.h's).

#include <cstdint>
#include <string>

#include "toolkit/base/tk_string.h"
#include "toolkit/base/win.h"
#include "toolkit/testing/pump.h"

namespace tktest {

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

}  // namespace tktest
