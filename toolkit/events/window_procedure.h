#pragma once
// The window procedure of every toolkit window.

#include "toolkit/base/export.h"
#include "toolkit/base/win.h"

// Runs the hook, answers colour requests of child controls, records the
// messages WAITEVENT reports, moves scroll boxes, applies window bounds and
// handles common-control notifications; everything else goes to
// DefWindowProcA.  WM_CLOSE yields 0 and never destroys the window.
TK_API LRESULT TK_CALL FBGUIWINPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
