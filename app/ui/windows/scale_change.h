#pragma once
// Following a window to a display of another scale: Windows sends
// WM_DPICHANGED with the new DPI and the rectangle it suggests.

#include "toolkit/base/win.h"

namespace pb {

// When the main window or the open editor gets WM_DPICHANGED, lays both
// windows out again at the new DPI (pictures, gadgets, fonts, outlines,
// skins) and puts the window that got it into the suggested rectangle: 1
// (handled).  0 for every other message, which then goes on as usual.
LRESULT FollowScaleChange(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace pb
