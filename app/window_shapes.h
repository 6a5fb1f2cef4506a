#pragma once
#include "toolkit/base/win.h"
// Outline of a borderless skinned window as Win32 region data: rectangles in
// window coordinates (right and bottom exclusive), sorted by top then left.
struct WindowShape {
  RECT bounds;
  const RECT* rects;
  int count;
};
const WindowShape& MainWindowShape();    // the main window's card
const WindowShape& EditorWindowShape();  // the editor's rounded card
