#pragma once
// A window that comes back to the front gives the focus back to the control
// that had it, as a dialog does; a plain window would keep it itself, and
// typing would go nowhere after Alt+Tab.

#include <cstdint>

#include "toolkit/base/win.h"

namespace pb {

// From now on each activation of `window` puts the focus back on the
// control of `window` that had it when the window was last deactivated or
// minimised, or on gadget `firstGadget` when there is none.  What it keeps
// goes with the window.
void RememberFocus(HWND window, int32_t firstGadget);

}  // namespace pb
