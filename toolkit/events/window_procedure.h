#pragma once
// The window procedure of every toolkit window.

#include "toolkit/base/export.h"
#include "toolkit/base/win.h"

// Runs the hook, answers colour requests of child controls, records the
// messages WAITEVENT reports, moves scroll boxes, applies window bounds and
// handles common-control notifications; everything else goes to
// DefWindowProcA.  WM_CLOSE yields 0 and never destroys the window.
TK_API LRESULT TK_CALL FBGUIWINPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

namespace tk {

// "Bring me to the front and send me the message in lParam" (with wParam,
// and -1 as its lParam); the public header's PBTK_MESSAGE_FORWARD.
inline constexpr UINT kForwardMessage = WM_USER + 5;

// Whether `window`'s class has FBGUIWINPROC as its procedure: a window whose
// messages the toolkit records (every window OpenWindow opens).
bool IsServedWindow(HWND window);

}  // namespace tk
