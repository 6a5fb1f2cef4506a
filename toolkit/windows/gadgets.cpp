#include "toolkit/windows/gadgets.h"

#include <commctrl.h>

#include "toolkit/windows/colour_table.h"
#include "toolkit/windows/common_controls.h"
#include "toolkit/windows/fonts.h"
#include "toolkit/windows/gadget_lifetime.h"
#include "toolkit/windows/gadget_registry.h"
#include "toolkit/windows/utf8_text.h"

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kTextBackground = 0xF0F0F0;
constexpr COLORREF kBlack = 0;

void LoadStandardClasses() { tk::LoadControlClasses(ICC_STANDARD_CLASSES); }

HMENU ControlId(int32_t number) {
  return reinterpret_cast<HMENU>(static_cast<intptr_t>(number));
}

const char* TextOrEmpty(const char* text) { return text == nullptr ? "" : text; }

// How a gadget's window is made: an ANSI window, or a Unicode one, which
// keeps every character typed into it (an ANSI window turns a character its
// code page lacks into another as it arrives).  ANSI callers see no
// difference: the ...A calls translate on the way.
enum class Form { kAnsi, kUnicode };

HWND CreateControl(Form form, const char* className, const char* text, uint32_t style, uint32_t exStyle,
                   int32_t x, int32_t y, int32_t width, int32_t height, int32_t number) try {
  const DWORD fullStyle = style | WS_CHILD | WS_VISIBLE;
  if (form == Form::kAnsi) {
    return CreateWindowExA(exStyle, className, TextOrEmpty(text), fullStyle, x, y, width, height, GETGURRENTAL(),
                           ControlId(number), nullptr, nullptr);
  }
  const std::wstring wideClass = tk::WideOfAnsi(className);
  const std::wstring wideText = tk::WideOfAnsi(TextOrEmpty(text));
  return CreateWindowExW(exStyle, wideClass.c_str(), wideText.c_str(), fullStyle, x, y, width, height,
                         GETGURRENTAL(), ControlId(number), nullptr, nullptr);
} catch (...) {
  // No memory for the wide texts: no control.
  return nullptr;
}

// Creation, registration, colour record and default font, in that order.
// A control that cannot be made (no parent window, a closed one) leaves
// nothing behind: the number keeps whatever gadget it named.  Without
// memory for the registration or the colour record the control goes again.
HWND MakeGadget(Form form, int32_t number, const char* className, const char* text, uint32_t style,
                uint32_t exStyle, int32_t x, int32_t y, int32_t width, int32_t height,
                COLORREF background, COLORREF textColour) {
  if (!tk::IsGadgetNumber(number)) return nullptr;
  LoadStandardClasses();
  const HWND handle = CreateControl(form, className, text, style, exStyle, x, y, width, height, number);
  if (handle == nullptr) return nullptr;
  if (ADDIN9999(number, handle) == 0) {
    DestroyWindow(handle);
    return nullptr;
  }
  if (ColorAdd(handle, background, textColour) == 0) {
    FREEGADGET(number);
    return nullptr;
  }
  if (GGF() != nullptr) SendMessageA(handle, WM_SETFONT, reinterpret_cast<WPARAM>(GGF()), 0);
  return handle;
}

}  // namespace

TK_API HWND TK_CALL StringGadget(int32_t number, int32_t x, int32_t y, int32_t width,
                                 int32_t height, const char* text, uint32_t style,
                                 uint32_t exStyle) {
  return MakeGadget(Form::kUnicode, number, "EDIT", text, style, exStyle, x, y, width, height, kWhite, kBlack);
}

TK_API HWND TK_CALL TextGadget(int32_t number, int32_t x, int32_t y, int32_t width,
                               int32_t height, const char* text, uint32_t style) {
  return MakeGadget(Form::kAnsi, number, "static", text, style | SS_NOTIFY, 0, x, y, width, height,
                    kTextBackground, kBlack);
}

TK_API HWND TK_CALL ListBoxGadget(int32_t number, int32_t x, int32_t y, int32_t width,
                                  int32_t height, uint32_t style, uint32_t exStyle) {
  return MakeGadget(Form::kUnicode, number, "ListBox", "", style, exStyle, x, y, width, height,
                    GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT));
}

TK_API HWND TK_CALL ImageGadget(int32_t number, int32_t x, int32_t y, int32_t width,
                                int32_t height, HBITMAP image, int32_t border) {
  return tk::NamedImageGadget(number, x, y, width, height, image, border, nullptr);
}

namespace tk {

HWND NamedImageGadget(int32_t number, int32_t x, int32_t y, int32_t width, int32_t height,
                      HBITMAP image, int32_t border, const char* name) {
  if (!IsGadgetNumber(number)) return nullptr;
  LoadStandardClasses();
  const DWORD exStyle = border != 0 ? WS_EX_CLIENTEDGE : 0;
  // A bitmap static keeps the text it is created with (the default window
  // procedure stores it) but ignores WM_SETTEXT later, so the name can only
  // be given here.  With no instance handle the text names no resource
  // bitmap either: the picture comes from STM_SETIMAGE alone.
  const HWND handle = CreateWindowExA(exStyle, "static", name,
                                      WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_BITMAP, x, y,
                                      width, height, GETGURRENTAL(), ControlId(number),
                                      nullptr, nullptr);
  if (handle == nullptr) return nullptr;
  if (image != nullptr) {
    SendMessageA(handle, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(image));
  }
  if (ADDIN9999(number, handle) == 0) {
    DestroyWindow(handle);
    return nullptr;
  }
  return handle;
}

}  // namespace tk
