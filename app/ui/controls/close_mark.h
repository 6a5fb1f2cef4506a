#pragma once
// The editor's close mark: a text gadget named "Close" for screen readers
// that paints the mark "X", exactly as a text gadget holding "X" would.

#include <cstdint>

#include "app/ui/windows/skin/skin_layout.h"
#include "toolkit/base/win.h"

namespace pb {

// Creates the mark as gadget `number` at `box` (window pixels, at the
// display scale) with the default gadget font; its handle, 0 when it could not be made.
HWND PlaceCloseMark(int32_t number, const skin::Box& box);

}  // namespace pb
