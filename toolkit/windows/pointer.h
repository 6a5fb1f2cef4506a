#pragma once
// Whether the mouse pointer is over a window.

#include <cstdint>

#include "toolkit/base/export.h"
#include "toolkit/base/win.h"

// 1 when the cursor lies within the window rectangle, its right column and
// bottom row included; else 0.  For no window: 1 only at screen (0, 0).
TK_API int32_t TK_CALL ISMOUSEOVER(HWND window);
