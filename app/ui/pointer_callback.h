#pragma once
// All mouse handling of the password book, installed as the toolkit's
// message callback: image buttons, window drags and the clipboard copies.

#include "toolkit/base/export.h"
#include "toolkit/base/win.h"

namespace pb {

// Sees every message the event loop fetches, after its dispatch; decides by
// the cursor's screen position which gadget is meant.  Always 0.
LRESULT TK_CALL PointerCallback(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace pb
