#pragma once
// A hidden top-level window whose procedure is the toolkit's FBGUIWINPROC,
// destroyed with the object.  For tests that need a toolkit window without
// the gadget registry and window counter that OpenWindow maintains.

#include <cstdint>

#include "toolkit/base/win.h"

namespace tktest {

class TestWindow {
 public:
  explicit TestWindow(uint32_t style = WS_OVERLAPPEDWINDOW, int width = 320, int height = 240);
  ~TestWindow();
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  HWND get() const { return window_; }
  operator HWND() const { return window_; }

  // A child control of this window (hidden unless the style says WS_VISIBLE).
  HWND AddChild(const char* className, uint32_t style, int id, int x = 0, int y = 0, int width = 100,
                int height = 60) const;

 private:
  HWND window_;
};

}  // namespace tktest
