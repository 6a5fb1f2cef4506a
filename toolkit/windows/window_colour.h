#pragma once
// A plain background colour for a toolkit window.

#include "toolkit/base/export.h"
#include "toolkit/base/win.h"

// Gives a toolkit window's own class a solid background brush of `colour`
// (in place of a background picture, if it had one) and repaints it; yields
// the brush the class held before (not deleted).  The new brush goes with
// the window.
// Any other window (a gadget, whose class other windows share) is left
// alone and the result is 0.
TK_API HBRUSH TK_CALL WindowColor(HWND window, COLORREF colour);
