#pragma once
// The colour state the window procedure reads besides the colour table:
// the error flag and the one pair of colours of every combo box's list.

#include <cstdint>

#include "toolkit/base/export.h"
#include "toolkit/base/win.h"

// Sets the error flag to `flag` (0 clears it); 1.
TK_API int32_t TK_CALL ERR_(int32_t flag);
// Sets the colours of every combo box's drop-down list; 1.
TK_API int32_t TK_CALL COOLOOR(COLORREF background, COLORREF text);

namespace tk {

// The error flag: non-zero after a colour-table miss or ERR_ with a flag.
int32_t ErrorFlag();

struct ComboColours {
  COLORREF background;
  COLORREF text;
};
// The combo-list colours; 0 and 0 until COOLOOR sets them.
ComboColours ComboListColours();

}  // namespace tk
