// OpenWindow (declared with the other top-level window operations in
// toolkit/windows/top_window.h): each window gets a class of its own whose
// window procedure is the event layer's, so it is defined here, above the
// windows it opens.
#include <cstdlib>
#include <string>

#include "toolkit/events/window_procedure.h"
#include "toolkit/windows/gadget_registry.h"
#include "toolkit/windows/module_instance.h"
#include "toolkit/windows/top_window.h"
#include "toolkit/windows/window_classes.h"

namespace {

[[noreturn]] void RegistrationFailed() {
  MessageBoxA(nullptr, "!!!!!!!!!!!!!!!!!!!!", "!!!!!!!!!!!", MB_OK);
  std::exit(1);
}

}  // namespace

TK_API HWND TK_CALL OpenWindow(const char* title, int32_t x, int32_t y, int32_t width,
                               int32_t height, uint32_t style, uint32_t exStyle) try {
  tk::UnregisterGoneClasses();
  const std::string className = tk::NextWindowClassName();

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
