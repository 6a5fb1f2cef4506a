#include "toolkit/windows/top_window.h"

#include <cstdlib>
#include <string>

#include "toolkit/base/lasting.h"
#include "toolkit/events/window_procedure.h"
#include "toolkit/windows/control_class.h"
#include "toolkit/windows/gadget_registry.h"
#include "toolkit/windows/images.h"
#include "toolkit/windows/module_instance.h"
#include "toolkit/windows/value_list.h"

namespace {

constexpr int32_t kKeep = 999999;

int32_t g_windowCounter = 0;

// One class name per window ever opened, keyed by the window counter;
// classes stay registered while the toolkit is loaded, so names are never
// removed.
constinit tk::Lasting<tk::ValueList> g_classes;

tk::ValueList& ClassList() { return *g_classes; }

[[noreturn]] void RegistrationFailed() {
  MessageBoxA(nullptr, "!!!!!!!!!!!!!!!!!!!!", "!!!!!!!!!!!", MB_OK);
  std::exit(1);
}

RECT WindowRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

}  // namespace

TK_API HWND TK_CALL OpenWindow(const char* title, int32_t x, int32_t y, int32_t width,
                               int32_t height, uint32_t style, uint32_t exStyle) try {
  // The name is in the list before the counter moves, so that running out
  // of memory for it leaves the two in step.
  ClassList().AppendText("CLASSCLASS_" + std::to_string(g_windowCounter + 1));
  ++g_windowCounter;
  const std::string className =
      ClassList().FindRecord(g_windowCounter, 1, 0)->text;

  // A class per window, so that class-wide settings such as the
  // background brush act on this one window only.
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.style = CS_VREDRAW | CS_HREDRAW;
  windowClass.lpfnWndProc = FBGUIWINPROC;
  windowClass.hInstance = tk::ToolkitInstance();
  windowClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
  windowClass.hIconSm = windowClass.hIcon;
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = className.c_str();
  if (RegisterClassExA(&windowClass) == 0) RegistrationFailed();

  const HWND window = CreateWindowExA(exStyle, className.c_str(), title, style, x, y, width,
                                      height, nullptr, nullptr, tk::ToolkitInstance(), nullptr);
  UseGadgetList(window);
  return window;
} catch (...) {
  // No memory for the class name: no window.
  return nullptr;
}

TK_API int TK_CALL CENTERWINDOW(HWND window) {
  const RECT rect = WindowRect(window);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  // Each half rounds down on its own: 801 wide centres like 800.
  const int x = (GetSystemMetrics(SM_CXSCREEN) >> 1) - (width >> 1);
  const int y = (GetSystemMetrics(SM_CYSCREEN) >> 1) - (height >> 1);
  MoveWindow(window, x, y, width, height, TRUE);
  return 1;
}

TK_API BOOL TK_CALL RESIZEWINDOW(HWND window, int32_t x, int32_t y, int32_t width,
                                 int32_t height) {
  const RECT rect = WindowRect(window);
  if (x == kKeep) x = rect.left;
  if (y == kKeep) y = rect.top;
  if (width == kKeep) width = rect.right - rect.left;
  if (height == kKeep) height = rect.bottom - rect.top;
  return MoveWindow(window, x, y, width, height, TRUE);
}

TK_API int32_t TK_CALL WINDOWX(HWND window) { return WindowRect(window).left; }

TK_API HBRUSH TK_CALL WINDOWBACKGROUNDIMAGE(HWND window, HBITMAP image, int32_t mode) {
  // The class brush of a gadget would change every window of its shared
  // class; only the toolkit's one-window classes are changed.
  if (!tk::IsToolkitWindow(window)) return nullptr;
  if (mode == 1) {
    RECT client{};
    GetClientRect(window, &client);
    image = static_cast<HBITMAP>(Resize_image(image, client.right - client.left,
                                              client.bottom - client.top, IMAGE_BITMAP));
  }
  const HBRUSH brush = CreatePatternBrush(image);
  if (brush != nullptr) {
    SetClassLongA(window, GCL_HBRBACKGROUND,
                  static_cast<LONG>(reinterpret_cast<intptr_t>(brush)));
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
  }
  return brush;
}

TK_API BOOL TK_CALL SETWINDOWTOP(HWND window, int32_t flag) {
  const HWND after = flag == 1 ? HWND_TOPMOST : HWND_NOTOPMOST;
  return SetWindowPos(window, after, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
}

TK_API BOOL TK_CALL DisableWindow(HWND window, int flag) {
  return EnableWindow(window, static_cast<signed char>(flag) == 1 ? FALSE : TRUE);
}

TK_API BOOL TK_CALL HideWindow(HWND window, int flag) {
  return ShowWindow(window, static_cast<signed char>(flag) == 1 ? SW_HIDE : SW_SHOWNORMAL);
}

TK_API BOOL TK_CALL Close_Window(HWND window) { return DestroyWindow(window); }

namespace tk {

void UnregisterWindowClasses() {
  for (int32_t n = 1; n <= g_windowCounter; ++n) {
    const auto entry = ClassList().FindRecord(n, 1, 0);
    if (entry != ClassList().End()) UnregisterClassA(entry->text.c_str(), ToolkitInstance());
  }
}

}  // namespace tk
