#pragma once
// Telling controls apart by their Win32 class name: the class numbers the
// event code uses, and applying colours through each class's own messages.

#include <cstdint>
#include <string>

#include "toolkit/base/export.h"
#include "toolkit/base/win.h"

// The class number of `handle`'s window class (3 ComboBox, 13 ComboLBox,
// 2 ListBox, 16 Static, ...); 0 for any class without a number.
TK_API int32_t TK_CALL GADGETCLASS(HWND handle);
// Sends the colours to the control by its class's messages for `mode`
// (8-bit: 1 background, 2 text, 3 both); yields 1 for rich edit, tooltip,
// tree view and list view, 2 for a scroll bar, 3 for a combo box, else 0.
TK_API int TK_CALL DSGC(HWND handle, COLORREF background, COLORREF text, int mode);

namespace tk {

// The class name of `handle` (at most 255 characters; "" for no window).
std::string ClassNameOf(HWND handle);

// True for a window the toolkit opened in this process: its class is one of
// the "CLASSCLASS_" classes, which each serve that one window.
bool IsToolkitWindow(HWND handle);

}  // namespace tk
