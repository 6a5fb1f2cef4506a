#pragma once
// Status bar gadgets: a "msctls_statusbar32" along the bottom of a toolkit
// window, with the right edges of its fields (0 to 250) kept per status
// bar (status_bar_records.h) so that one field can be set at a time.

#include <cstdint>

#include "toolkit/base/export.h"
#include "toolkit/base/win.h"

// A status bar in the current gadget list showing `text` (control id 0,
// 0xF0F0F0 on black, default font); its handle, or 0 (and no control)
// when memory for its records runs out.
TK_API HWND TK_CALL STATUSBARGADGET(int32_t number, const char* text, uint32_t style,
                                    uint32_t exStyle);
// Sets field `index`'s right edge (-1: to the border, 0: not set) and text,
// and gives the control every set field; SB_SETPARTS's result.  An index
// outside 0 to 250, or a bar whose window has no status bar record, changes
// nothing and yields 0.
TK_API LRESULT TK_CALL SETSTATUSBARFIELD(int32_t number, int32_t index, int32_t edge,
                                         const char* text);
// Sets the tooltip text of field `index`.
TK_API void TK_CALL TOOLTIPSTATUSBAR(int32_t number, int32_t index, const char* text);
