#include "toolkit/windows/tests/window_fixture.h"

#include <vector>

#include "toolkit/windows/top_window.h"

namespace tktest {

void Flush() {
  // Messages that arrive while flushing are flushed too; 100 rounds is far
  // more than any test here causes.
  MSG message;
  for (int round = 0; round < 100 && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE); ++round) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

ToolkitWindow::ToolkitWindow(int32_t width, int32_t height, uint32_t style)
    : window_(OpenWindow("test", 50, 50, width, height, style, 0)) {}

ToolkitWindow::~ToolkitWindow() {
  if (window_ != nullptr) Close_Window(window_);
  Flush();
}

std::string WindowText(HWND window) {
  const int length = GetWindowTextLengthA(window);
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
  GetWindowTextA(window, buffer.data(), length + 1);
  return buffer.data();
}

}  // namespace tktest
