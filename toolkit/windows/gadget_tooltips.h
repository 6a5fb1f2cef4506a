#pragma once
// Tooltips for gadgets: one tooltip control per top-level window, owned by
// it (so it goes with it), holding one tool per gadget that has a text.

#include <cstdint>

#include "toolkit/base/export.h"
#include "toolkit/base/win.h"

// Shows `text` as the gadget's tooltip while the pointer rests on it (a
// text given again replaces the first; null or "" takes the tooltip away);
// 1, or 0 when the number names no child window or the tooltip cannot be made.
TK_API int32_t TK_CALL GADGETTOOLTIP(int32_t number, const char* text);
