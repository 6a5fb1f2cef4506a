#pragma once
// The one way input reaches the windows: every press, key and control
// notification goes to the input handler of the window it is for
// (main_window_input.h, editor_input.h), found from the control the
// message names, never from the cursor's position.

#include "toolkit/base/export.h"
#include "toolkit/base/win.h"

namespace pb {

// The handler of the window `message.hwnd` belongs to: the main window's,
// or the editor's while it is open; nothing for any other window.  True
// when the handler took the message (a key the control must not see).
bool RouteInput(const MSG& message);

// The toolkit's message filter, before dispatch: routes key presses and
// typed characters, so that a key the program takes never reaches the
// focused control.  The
// release of Delete or R shows the pressed buttons' normal pictures again.
bool TakeKey(const MSG& message);

// The toolkit's message callback, after dispatch (the control's own press
// handling, its focus and drag-selection, comes first): routes left and
// right presses; every left release, wherever it happens, shows the pressed
// buttons' normal pictures again (ShowButtonsUp).  Always 0.
LRESULT TK_CALL SeeFetchedMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace pb
