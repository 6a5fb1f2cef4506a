#include "app/ui/controls/row_under_point.h"

namespace pb {

int32_t RowUnderPoint(HWND list, POINT point) {
  const LRESULT found = SendMessageA(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
  // A high word of 1: the nearest row, not one under the point.
  if (HIWORD(static_cast<DWORD>(found)) != 0) return -1;
  // The low word is the row's index modulo 65,536; the row is shown, so it
  // lies at the top row or within 65,536 rows below it.
  const auto top = static_cast<int32_t>(SendMessageA(list, LB_GETTOPINDEX, 0, 0));
  if (top < 0) return -1;
  const int32_t row = top + ((LOWORD(static_cast<DWORD>(found)) - top) & 0xFFFF);
  RECT rect{};
  const LRESULT shown = SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(row),
                                     reinterpret_cast<LPARAM>(&rect));
  return shown != LB_ERR && PtInRect(&rect, point) != FALSE ? row : -1;
}

}  // namespace pb
