#include "app/ui/windows/skin/display_scale.h"

#include <iterator>
#include <string>
#include <string_view>

#include "app/ui/windows/skin/skin_scale.h"

namespace pb {

namespace {

// The DPIs the pictures under data\ are drawn for, with the end of their
// files' names.
struct PictureScale {
  int dpi;
  std::string_view suffix;
};
constexpr PictureScale kPictureScales[] = {
    {skin::kBaseDpi, ""}, {120, "@125"}, {144, "@150"}, {192, "@200"}};

// A length of a picture drawn for `pictureDpi`, at 96 DPI: the inverse of
// skin::Scaled, exact for every scale from 100 % up.
int BaseLength(int length, int pictureDpi) {
  return (length * skin::kBaseDpi + pictureDpi / 2) / pictureDpi;
}

// GetDpiForSystem exists from Windows 10 (1607) on; older systems, and
// Wine 8 as well, are asked through the screen's device context.
using DpiForSystem = UINT(WINAPI*)();

int ScreenDpi() {
  const HDC screen = GetDC(nullptr);
  if (screen == nullptr) return skin::kBaseDpi;
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : skin::kBaseDpi;
}

// LOADFONT's font of this face and style, by its pixel height.
HFONT ArialItalic(int pixels) {
  return CreateFontA(-pixels, 0, 0, 0, FW_NORMAL, TRUE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, "Arial");
}

// The height of the font's line (ascent and descent); 0 when unknown.
int LineHeight(HFONT font) {
  const HDC screen = GetDC(nullptr);
  if (screen == nullptr) return 0;
  const HGDIOBJ before = SelectObject(screen, font);
  TEXTMETRICA metrics{};
  const bool measured = GetTextMetricsA(screen, &metrics) != FALSE;
  SelectObject(screen, before);
  ReleaseDC(nullptr, screen);
  return measured ? metrics.tmHeight : 0;
}

}  // namespace

HFONT ArialItalicAtDpi(int points, int dpi) {
  const int pixels = MulDiv(points, dpi, 72);
  if (dpi == skin::kBaseDpi) return ArialItalic(pixels);
  const HFONT base = ArialItalic(MulDiv(points, skin::kBaseDpi, 72));
  const int baseLine = base == nullptr ? 0 : LineHeight(base);
  if (base != nullptr) DeleteObject(base);
  // A box of h pixels at 96 DPI is at least floor(h * dpi / 96) at `dpi`.
  const int longest = baseLine * dpi / skin::kBaseDpi;
  HFONT font = ArialItalic(pixels);
  for (int smaller = pixels - 1; font != nullptr && smaller > 0 && LineHeight(font) > longest;
       --smaller) {
    DeleteObject(font);
    font = ArialItalic(smaller);
  }
  return font;
}

int StartupDpi() {
  const HMODULE user = GetModuleHandleA("user32.dll");
  const auto forSystem = user == nullptr ? nullptr
                                         : reinterpret_cast<DpiForSystem>(reinterpret_cast<void*>(
                                               GetProcAddress(user, "GetDpiForSystem")));
  const int dpi = forSystem != nullptr ? static_cast<int>(forSystem()) : 0;
  return dpi > 0 ? dpi : ScreenDpi();
}

int PictureDpiFor(int dpi) {
  for (const PictureScale& scale : kPictureScales) {
    if (scale.dpi >= dpi) return scale.dpi;
  }
  return std::end(kPictureScales)[-1].dpi;
}

std::string PictureFileAtDpi(const char* path, int pictureDpi) {
  std::string file(path);
  for (const PictureScale& scale : kPictureScales) {
    if (scale.dpi != pictureDpi) continue;
    const std::size_t dot = file.rfind('.');
    file.insert(dot == std::string::npos ? file.size() : dot, scale.suffix);
  }
  return file;
}

HBITMAP PictureAtDpi(HBITMAP picture, int pictureDpi, int dpi) {
  if (picture == nullptr || dpi == pictureDpi) return picture;
  BITMAP size{};
  if (GetObjectA(picture, sizeof size, &size) == 0) return picture;
  const int width = skin::Scaled(BaseLength(size.bmWidth, pictureDpi), dpi);
  const int height = skin::Scaled(BaseLength(size.bmHeight, pictureDpi), dpi);
  const HDC screen = GetDC(nullptr);
  if (screen == nullptr) return picture;
  const HDC from = CreateCompatibleDC(screen);
  const HDC to = CreateCompatibleDC(screen);
  const HBITMAP stretched = CreateCompatibleBitmap(screen, width, height);
  ReleaseDC(nullptr, screen);
  bool made = false;
  if (from != nullptr && to != nullptr && stretched != nullptr) {
    const HGDIOBJ fromBefore = SelectObject(from, picture);
    const HGDIOBJ toBefore = SelectObject(to, stretched);
    // Only scales the pictures are not drawn for come here: the nearest
    // larger drawing shrunk, or the largest enlarged, smoothly.
    SetStretchBltMode(to, HALFTONE);
    SetBrushOrgEx(to, 0, 0, nullptr);
    made = StretchBlt(to, 0, 0, width, height, from, 0, 0, size.bmWidth, size.bmHeight,
                      SRCCOPY) != FALSE;
    SelectObject(from, fromBefore);
    SelectObject(to, toBefore);
  }
  if (from != nullptr) DeleteDC(from);
  if (to != nullptr) DeleteDC(to);
  if (!made) {
    if (stretched != nullptr) DeleteObject(stretched);
    return picture;
  }
  DeleteObject(picture);
  return stretched;
}

}  // namespace pb
