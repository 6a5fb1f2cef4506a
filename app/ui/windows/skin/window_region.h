#pragma once
// Cutting a window to its outline: a region made from the outline's
// rectangles in the RGNDATA layout.

#include "app/ui/windows/skin/skin_scale.h"
#include "app/ui/windows/skin/window_shapes.h"
#include "toolkit/base/win.h"

namespace pb {

// Builds the region of `shape` (made for 96 DPI) at `dpi` with
// ExtCreateRegion and hands it to the window with SetWindowRgn (the window
// owns it from then on); false when the region could not be made or set.
bool ApplyWindowShape(HWND window, const skin::WindowShape& shape, int dpi = skin::kBaseDpi);

}  // namespace pb
