#pragma once
// How a toolkit window moves scroll boxes itself on WM_HSCROLL and WM_VSCROLL.

#include "toolkit/base/win.h"

namespace tk {

// Moves the box of the scroll-bar control lParam, or of the window's own bar
// of that direction, as the request in wParam asks; sets EVENTHWND to lParam.
void HandleScroll(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace tk
