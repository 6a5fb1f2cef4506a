#include "toolkit/windows/top_window.h"

#include "toolkit/windows/background_image.h"
#include "toolkit/windows/images.h"
#include "toolkit/windows/window_classes.h"

namespace {

RECT WindowRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

}  // namespace

TK_API int TK_CALL CENTERWINDOW(HWND window) {
  if (IsWindow(window) == FALSE) return 0;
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
  if (x == tk::kKeepCoordinate) x = rect.left;
  if (y == tk::kKeepCoordinate) y = rect.top;
  if (width == tk::kKeepCoordinate) width = rect.right - rect.left;
  if (height == tk::kKeepCoordinate) height = rect.bottom - rect.top;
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
  tk::UnregisterGoneClasses();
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
  // This runs inside the window procedure, where nothing may throw; the
  // class list never does.
  ListGoneClass(window);
}

}  // namespace tk
