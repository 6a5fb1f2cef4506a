#include "toolkit/windows/pointer.h"

TK_API int32_t TK_CALL ISMOUSEOVER(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  POINT cursor{};
  GetCursorPos(&cursor);
  // All four edges count as inside, although Win32 puts the right column
  // and bottom row outside the window.
  const bool inside = cursor.x >= rect.left && cursor.x <= rect.right &&
                      cursor.y >= rect.top && cursor.y <= rect.bottom;
  return inside ? 1 : 0;
}
