#include "toolkit/testing/test_window.h"

#include "toolkit/events/window_procedure.h"

namespace tktest {
namespace {

constexpr const char* kClassName = "TkTestWindow";

void RegisterOnce() {
  static const ATOM atom = [] {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = &FBGUIWINPROC;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kClassName;
    return RegisterClassExA(&windowClass);
  }();
  (void)atom;
}

}  // namespace

TestWindow::TestWindow(uint32_t style, int width, int height) {
  RegisterOnce();
  window_ = CreateWindowExA(0, kClassName, "toolkit test window", style & ~static_cast<uint32_t>(WS_VISIBLE),
                            10, 10, width, height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

TestWindow::~TestWindow() {
  if (window_ != nullptr) {
    DestroyWindow(window_);
  }
}

HWND TestWindow::AddChild(const char* className, uint32_t style, int id, int x, int y, int width,
                          int height) const {
  return CreateWindowExA(0, className, "", WS_CHILD | style, x, y, width, height, window_,
                         reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), GetModuleHandleA(nullptr),
                         nullptr);
}

}  // namespace tktest
