#pragma once
// The colour table: a background and a text colour (0x00BBGGRR) per
// control handle, read by the window procedure whenever a control asks its
// parent for colours.  A handle has at most one record: the first colours
// stored for it stay until the record is removed.

#include <cstdint>

#include "toolkit/base/export.h"
#include "toolkit/base/win.h"

// Appends a colour record for `handle` unless it already has one (which
// then stays as it is); 1, or 0 when memory for it runs out.
TK_API int32_t TK_CALL ColorAdd(HWND handle, COLORREF background, COLORREF text);
// Type 1/2: background/text colour of gadget number `key`'s record
// (CLR_INVALID, which no colour is, when it has none or the number names no
// control); type 3/4: the same for window handle `key`, and a miss sets the
// error flag; any other type (8-bit): CLR_INVALID.
TK_API COLORREF TK_CALL GetGadgetColor(INT_PTR key, int type);
// Applies the colours to the gadget's control (DSGC) and stores them in its
// first record by `mode` (8-bit: 1 background, 2 text, 3 both); 1.
TK_API int32_t TK_CALL SetGadgetColor(int32_t number, COLORREF background,
                                      COLORREF text, int mode);

namespace tk {

// SetGadgetColor's modes (and DSGC's): which of the two colours a call
// applies and stores.  The public header names them PBTK_MODE_BACKGROUND,
// PBTK_MODE_TEXT and PBTK_MODE_BOTH.
inline constexpr int kColourModeBackground = 1;
inline constexpr int kColourModeText = 2;
inline constexpr int kColourModeBoth = 3;

// The window procedure's lookup: the text (else background) colour of the
// control's record; 0 when it has none, which also raises the error flag.
COLORREF AnsweredColour(HWND control, bool text);

// Drops the first colour record of `handle`, if there is one.
void RemoveColourRecord(HWND handle);

}  // namespace tk
