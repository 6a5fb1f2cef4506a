#pragma once
// Which row of a list box a press landed on, by the point the press's own
// message carries (never by where the cursor is when it is handled).

#include <cstdint>

#include "toolkit/base/win.h"

namespace pb {

// The row of `list` whose rectangle holds `point`, in the list's client
// coordinates as a mouse message's lParam gives them; -1 when the point
// lies on no row (below the last one, or the list is empty).  Rows past
// 65,535 are found too, though LB_ITEMFROMPOINT gives 16 bits of a row.
int32_t RowUnderPoint(HWND list, POINT point);

}  // namespace pb
