#pragma once
// The display scale of a window, for programs that size their gadgets and
// pictures by it.  A program Windows does not know as DPI aware (no
// manifest saying so, no SetProcessDPIAware) is always told 96: Windows
// then stretches its windows itself.

#include <cstdint>

#include "toolkit/base/export.h"
#include "toolkit/base/win.h"

// The DPI `window` is shown at (96 is 100 %): Windows' answer for the
// window where it has one (Windows 10), else the screen's; 0 for a handle
// that is not a window.
TK_API int32_t TK_CALL WINDOWDPI(HWND window);
// `length` (pixels at 96 DPI) at `window`'s DPI, rounded to the nearest
// pixel; at the screen's DPI for a null handle or one that is not a window
// (so a window can be sized before it is opened).
TK_API int32_t TK_CALL SCALESIZE(HWND window, int32_t length);
