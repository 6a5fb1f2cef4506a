#pragma once
// The gadget registry: which window handle each caller-chosen gadget number
// names, and the current gadget list (the window new gadgets go into).

#include <cstdint>

#include "toolkit/base/export.h"
#include "toolkit/base/win.h"

// Frees an earlier gadget of `number`, then registers `handle` under it; 1,
// or 0 when memory for the registration runs out (the number is then free).
TK_API int32_t TK_CALL ADDIN9999(int32_t number, HWND handle);
// The handle of the first registration of `number`; 0 when it has none.
TK_API HWND TK_CALL GadgetID(int32_t number);
// The gadget number of the first registration of `handle`; 0 when none.
TK_API int32_t TK_CALL ID_In_Number(HWND handle);
// Destroys the gadget's window and drops its colour record and its
// registration; 1 when the window was destroyed, 0 otherwise (also for a
// registration whose window had already gone with its parent).
TK_API int TK_CALL FREEGADGET(int32_t number);
// Makes `window` the current gadget list; 1.
TK_API int32_t TK_CALL UseGadgetList(HWND window);
// The current gadget list: 0 until a window is opened or chosen.
TK_API HWND TK_CALL GETGURRENTAL();
