#pragma once
// Outline of a borderless skinned window as Win32 region data: rectangles in
// window coordinates (right and bottom exclusive), sorted by top then left.
// The outlines themselves are generated (window_shapes.cpp).

#include "toolkit/base/win.h"

namespace pb::skin {

struct WindowShape {
  RECT bounds;
  const RECT* rects;
  int count;
};
const WindowShape& MainWindowShape();    // the main window's card
const WindowShape& EditorWindowShape();  // the editor's rounded card

}  // namespace pb::skin
