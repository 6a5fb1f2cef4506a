#pragma once
// The two callback slots and the scroll page step.
//   slot 0: the window-procedure hook, called first for every message of
//           every toolkit window; a non-zero result ends the procedure.
//   slot 1: the message callback, called for every message WAITEVENT fetches.

#include <cstdint>

#include "toolkit/base/export.h"
#include "toolkit/base/win.h"

using TkCallback = LRESULT(TK_CALL*)(HWND, UINT, WPARAM, LPARAM);

// Stores the function in slot 0 or 1 and activates the slot; other slots: no change. Yields 1.
TK_API int32_t TK_CALL SETWINDOWCALLBACK(TkCallback function, int32_t slot);
// Deactivates slot 0 or 1 (its function stays stored); other slots: no change. Yields 1.
TK_API int32_t TK_CALL FREECALLBACK(int32_t slot);
// Makes the step the distance a page request moves a scroll box; yields the step.
TK_API int32_t TK_CALL SETPAGESTEPSCROLLBAR(int32_t step);

namespace tk {

inline constexpr int32_t kHookSlot = 0;
inline constexpr int32_t kMessageCallbackSlot = 1;

// The function of an active slot; null while the slot is inactive.
TkCallback ActiveCallback(int32_t slot);

// The current page step (10 until SETPAGESTEPSCROLLBAR changes it).
int32_t PageStep();

}  // namespace tk
