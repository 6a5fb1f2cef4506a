#include "toolkit/testing/screenshot.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "toolkit/base/win.h"

// The flat GDI+ entry points the screenshot needs (gdiplus.dll).
extern "C" {
struct GdiplusStartupInput {
  UINT32 version;
  void* debugCallback;
  BOOL suppressBackgroundThread;
  BOOL suppressExternalCodecs;
};
int WINAPI GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, void* output);
int WINAPI GdipCreateBitmapFromHBITMAP(HBITMAP bitmap, HPALETTE palette, void** image);
int WINAPI GdipSaveImageToFile(void* image, const WCHAR* path, const CLSID* encoder,
                               const void* parameters);
int WINAPI GdipDisposeImage(void* image);
}

namespace tktest {

namespace {

// The PNG encoder's class id.
constexpr CLSID kPngEncoder = {0x557CF406, 0x1A04, 0x11D3,
                               {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

bool StartGdiplus() {
  static const bool started = [] {
    ULONG_PTR token = 0;
    const GdiplusStartupInput input{1, nullptr, FALSE, FALSE};
    return GdiplusStartup(&token, &input, nullptr) == 0;
  }();
  return started;
}

}  // namespace

unsigned long ScreenPixel(long x, long y) {
  const HDC screen = GetDC(nullptr);
  const COLORREF colour = GetPixel(screen, static_cast<int>(x), static_cast<int>(y));
  ReleaseDC(nullptr, screen);
  return colour;
}

void DrawNow(void* window) {
  RedrawWindow(static_cast<HWND>(window), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

bool SaveScreenshot(const std::string& folder, const std::string& name) {
  if (!StartGdiplus()) return false;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const std::filesystem::path path = std::filesystem::path(folder) / (name + ".png");
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  const HDC screen = GetDC(nullptr);
  const HDC memory = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  const HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
  SelectObject(memory, previous);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  void* image = nullptr;
  bool saved = false;
  if (GdipCreateBitmapFromHBITMAP(bitmap, nullptr, &image) == 0) {
    saved = GdipSaveImageToFile(image, path.wstring().c_str(), &kPngEncoder, nullptr) == 0;
    GdipDisposeImage(image);
  }
  DeleteObject(bitmap);
  return saved;
}

}  // namespace tktest
