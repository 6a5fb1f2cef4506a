#pragma once
// How a toolkit window answers the colour requests of its child controls:
// from the colour table, with one cached solid brush.

#include "toolkit/base/win.h"

namespace tk {

// True for WM_CTLCOLOREDIT, WM_CTLCOLORLISTBOX, WM_CTLCOLORSCROLLBAR and
// WM_CTLCOLORSTATIC, the requests the window procedure answers itself.
bool IsAnsweredColourMessage(UINT message);

// Sets the control's colours on the device context and yields the brush to
// paint its background with (the cached brush; 0 while none is cached, or 0
// for an uncoloured scroll bar).  The brush stays owned by the cache.
LRESULT AnswerColour(HWND window, UINT message, HDC dc, HWND control);

}  // namespace tk
