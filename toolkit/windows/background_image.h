#pragma once
// Toolkit windows whose background is a picture.  The window paints the
// picture straight from its bitmap whenever it is erased: a pattern brush
// would hold a second copy of every pixel for as long as the window lives.

#include "toolkit/base/win.h"

namespace tk {

// From now on `window` is erased with `image`, tiled from the top-left
// corner of its client area.  An `owned` image (a copy the toolkit made) is
// deleted when it is replaced or dropped; any other stays the caller's and
// must stay valid while it is shown.  False, with nothing changed, when
// there is no memory to record it.
bool SetBackgroundImage(HWND window, HBITMAP image, bool owned);
// Forgets the window's picture, deleting it when owned; nothing when the
// window has none.
void DropBackgroundImage(HWND window);
// Paints the window's picture over the clip box of `dc` (the window's
// client coordinates); false when the window has no picture or it cannot
// be drawn (it was deleted), so that the class brush erases instead.
bool PaintBackgroundImage(HWND window, HDC dc);

}  // namespace tk
