#include "toolkit/windows/top_window.h"

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "toolkit/base/lasting.h"
#include "toolkit/events/window_procedure.h"
#include "toolkit/windows/background_image.h"
#include "toolkit/windows/control_class.h"
#include "toolkit/windows/gadget_registry.h"
#include "toolkit/windows/images.h"
#include "toolkit/windows/module_instance.h"

namespace {

constexpr int32_t kKeep = 999999;

int32_t g_windowCounter = 0;

// Classes whose window has gone but which are still registered.  A class
// cannot be unregistered while its window is still being destroyed, so the
// window's last message puts its class here, and Close_Window (right after
// DestroyWindow) or the next OpenWindow unregisters it.
constinit tk::Lasting<std::vector<std::string>> g_goneClasses;

std::vector<std::string>& GoneClasses() { return *g_goneClasses; }

bool ClassRegistered(const std::string& name) {
  WNDCLASSEXA info{};
  info.cbSize = sizeof(info);
  return GetClassInfoExA(tk::ToolkitInstance(), name.c_str(), &info) != FALSE;
}

// A class that still has a window (one made with the toolkit's class name
// by other code) stays listed and is tried again the next time.
void UnregisterGoneClasses() {
  std::erase_if(GoneClasses(), [](const std::string& name) {
    return UnregisterClassA(name.c_str(), tk::ToolkitInstance()) != FALSE ||
           !ClassRegistered(name);
  });
}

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
  UnregisterGoneClasses();
  // The numbers only ever rise: a name is never used twice, even once its
  // class has been unregistered.
  ++g_windowCounter;
  const std::string className = "CLASSCLASS_" + std::to_string(g_windowCounter);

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
  // A class without its window would only ever take up a name.
  if (window == nullptr) UnregisterClassA(className.c_str(), windowClass.hInstance);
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
  const bool stretched = mode == 1;
  if (stretched) {
    RECT client{};
    GetClientRect(window, &client);
    image = static_cast<HBITMAP>(Resize_image(image, client.right - client.left,
                                              client.bottom - client.top, IMAGE_BITMAP));
  }
  if (GetObjectType(image) != OBJ_BITMAP) return nullptr;
  // The window paints the picture from this one bitmap when it is erased;
  // the class gets the hollow brush, so nothing else paints beneath it.
  if (!tk::SetBackgroundImage(window, image, stretched)) {
    if (stretched) DeleteObject(image);
    return nullptr;
  }
  const auto hollow = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  SetClassLongA(window, GCL_HBRBACKGROUND, static_cast<LONG>(reinterpret_cast<intptr_t>(hollow)));
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
  return hollow;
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

TK_API BOOL TK_CALL Close_Window(HWND window) {
  const BOOL destroyed = DestroyWindow(window);
  // The window's last message has listed its class: nothing that opening
  // it made is left after this.
  UnregisterGoneClasses();
  return destroyed;
}

namespace tk {

void ReleaseToolkitWindow(HWND window) {
  if (!IsToolkitWindow(window)) return;
  DropBackgroundImage(window);
  // The class brush belongs to the class (WindowColor's solid brush, or the
  // stock hollow brush, which DeleteObject leaves alone); the class is the
  // window's own, so it goes now rather than with the class.
  const auto brush = reinterpret_cast<HBRUSH>(
      static_cast<intptr_t>(GetClassLongA(window, GCL_HBRBACKGROUND)));
  if (GetObjectType(brush) == OBJ_BRUSH) {
    SetClassLongA(window, GCL_HBRBACKGROUND, 0);
    DeleteObject(brush);
  }
  // This runs inside the window procedure, where nothing may throw: without
  // memory to list it the class only stays registered, taking up a name.
  try {
    GoneClasses().push_back(ClassNameOf(window));
  } catch (const std::bad_alloc&) {
  }
}

void UnregisterWindowClasses() {
  // Every name the counter gave; the classes of windows that still exist
  // stay registered.
  char name[32];
  for (int32_t n = 1; n <= g_windowCounter; ++n) {
    wsprintfA(name, "CLASSCLASS_%d", n);
    UnregisterClassA(name, ToolkitInstance());
  }
  GoneClasses().clear();
}

}  // namespace tk
