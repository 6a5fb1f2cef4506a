#pragma once
// Showing a window: the toolkit's exported HideWindow shows one for any
// flag but 1, so `HideWindow(window, 0)` would read as the opposite of what
// it does.  The program says what it means with this instead.

#include "toolkit/base/win.h"

namespace pb {

// Shows `window` restored to its normal size and place (SW_SHOWNORMAL, as
// the toolkit shows a window), whether it was hidden or not yet shown.
void ShowTopWindow(HWND window);

}  // namespace pb
