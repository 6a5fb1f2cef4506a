#pragma once
// The gadget constructors (edit field, static text, static image, list box)
// and the text and image of a gadget.  Every constructor creates its
// control in the current gadget list with the gadget number as control id,
// first destroying an earlier gadget of that number; it yields the new
// handle (0 when the control cannot be made, which is registered anyway;
// also 0, with no control left, when memory for its records runs out).
// A number outside 0..tk::kLargestGadgetNumber is refused: 0, nothing made.

#include <array>
#include <cstddef>
#include <cstdint>

#include "toolkit/base/export.h"
#include "toolkit/base/tk_string.h"
#include "toolkit/base/win.h"

// An "EDIT" control, white on black, with the default font; a Unicode
// window, so that it keeps every character typed or pasted into it.
TK_API HWND TK_CALL StringGadget(int32_t number, int32_t x, int32_t y, int32_t width,
                                 int32_t height, const char* text, uint32_t style,
                                 uint32_t exStyle);
// A "static" text that reports clicks, 0xF0F0F0 on black, default font.
TK_API HWND TK_CALL TextGadget(int32_t number, int32_t x, int32_t y, int32_t width,
                               int32_t height, const char* text, uint32_t style);
// A "static" bitmap that reports clicks (border: client edge when not 0);
// no colour record, no font; `image` 0 shows nothing yet.
TK_API HWND TK_CALL ImageGadget(int32_t number, int32_t x, int32_t y, int32_t width,
                                int32_t height, HBITMAP image, int32_t border);
// A "ListBox" in the system's window colours, with the default font; a
// Unicode window, so that its rows may hold any character.
TK_API HWND TK_CALL ListBoxGadget(int32_t number, int32_t x, int32_t y, int32_t width,
                                  int32_t height, uint32_t style, uint32_t exStyle);

// Sets the gadget's window text; SetWindowTextA's result.
TK_API BOOL TK_CALL SetGadgetText(int32_t number, const char* text);
// The gadget's window text, cut to the size class's longest length (8-bit:
// 1 to 7 give 1023 ... 65999 characters, anything else 99999); "" when
// memory for it runs out.
TK_API TkString TK_CALL GetGadgetText(int32_t number, int sizeClass);
// SetGadgetText for a UTF-8 text (null counts as empty); 0, the gadget
// unchanged, when the text is not UTF-8.
TK_API BOOL TK_CALL SetGadgetTextUTF8(int32_t number, const char* text);
// GetGadgetText in UTF-8, the size class counting UTF-16 characters; "" for
// a number that names no window and when memory runs out.
TK_API TkString TK_CALL GetGadgetTextUTF8(int32_t number, int sizeClass);
// Gives a "Button" or "Static" gadget a new bitmap; yields the one it held
// before (not deleted), or 0 for any other class.
TK_API HBITMAP TK_CALL SETIMAGEGADGET(int32_t number, HBITMAP image);

namespace tk {

// ImageGadget whose control carries `name` as its window text (null: none),
// the name that screen readers announce; nothing of it is painted.
HWND NamedImageGadget(int32_t number, int32_t x, int32_t y, int32_t width, int32_t height,
                      HBITMAP image, int32_t border, const char* name);

// GetGadgetText's buffer size in bytes per size class 1 to 7 (its longest
// text is one character less); any other class gets kLargestTextBuffer.
inline constexpr std::array<int, 7> kTextBufferSizes{1024, 2048, 4096, 8192, 16384, 32768, 66000};
inline constexpr int kLargestTextBuffer = 100000;

// The buffer size of `sizeClass`, read as GetGadgetText reads it (8-bit).
constexpr int TextBufferSize(int sizeClass) {
  const int c = static_cast<signed char>(sizeClass);
  return c >= 1 && c <= 7 ? kTextBufferSizes[static_cast<std::size_t>(c - 1)] : kLargestTextBuffer;
}

// The longest text GetGadgetText gives for `sizeClass`.
constexpr int LongestGadgetText(int sizeClass) { return TextBufferSize(sizeClass) - 1; }

}  // namespace tk
