#include "toolkit/windows/display_scale.h"

namespace {

constexpr int kBaseDpi = 96;

// GetDpiForWindow exists from Windows 10 (1607) on: found at run time, so
// that the toolkit still loads on older systems.
using DpiForWindow = UINT(WINAPI*)(HWND);

int32_t ScreenDpi() {
  const HDC screen = GetDC(nullptr);
  if (screen == nullptr) return kBaseDpi;
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : kBaseDpi;
}

}  // namespace

TK_API int32_t TK_CALL WINDOWDPI(HWND window) {
  if (IsWindow(window) == FALSE) return 0;
  const HMODULE user = GetModuleHandleA("user32.dll");
  const auto dpiForWindow =
      user == nullptr ? nullptr
                      : reinterpret_cast<DpiForWindow>(reinterpret_cast<void*>(GetProcAddress(user, "GetDpiForWindow")));
  const UINT dpi = dpiForWindow == nullptr ? 0 : dpiForWindow(window);
  return dpi > 0 ? static_cast<int32_t>(dpi) : ScreenDpi();
}

TK_API int32_t TK_CALL SCALESIZE(HWND window, int32_t length) {
  const int32_t dpi = IsWindow(window) != FALSE ? WINDOWDPI(window) : ScreenDpi();
  return MulDiv(length, dpi, kBaseDpi);
}
