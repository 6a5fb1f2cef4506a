#include "toolkit/events/scroll_handling.h"

#include <cstdint>

#include "toolkit/events/callbacks.h"
#include "toolkit/events/event_values.h"

namespace tk {
namespace {

// Sets the control's box, and the window's own bar as well when SetScrollPos
// on the control gives 0.  That 0 means "no control" (the message came from
// the window's own bar) but also "the box stood at 0", so a control whose box
// was at 0 moves the window's bar too.
void MoveTo(HWND window, int bar, HWND control, int position) {
  if (SetScrollPos(control, SB_CTL, position, TRUE) == 0) {
    SetScrollPos(window, bar, position, TRUE);
  }
}

// position + step in 32 bits that wrap, so that no page step overflows.
int Moved(int position, int64_t step) {
  return static_cast<int>(static_cast<uint32_t>(position + step));
}

void MoveBy(HWND window, int bar, HWND control, int64_t step) {
  if (SetScrollPos(control, SB_CTL, Moved(GetScrollPos(control, SB_CTL), step), TRUE) == 0) {
    SetScrollPos(window, bar, Moved(GetScrollPos(window, bar), step), TRUE);
  }
}

}  // namespace

void HandleScroll(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const int bar = message == WM_HSCROLL ? SB_HORZ : SB_VERT;
  HWND control = reinterpret_cast<HWND>(lParam);
  Events().window = HandleValue(control);
  const uint32_t value = static_cast<uint32_t>(wParam);
  switch (LowWord(value)) {
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      MoveTo(window, bar, control, HighWord(value));
      break;
    case SB_LINEDOWN:
      MoveBy(window, bar, control, 1);
      break;
    case SB_LINEUP:
      MoveBy(window, bar, control, -1);
      break;
    case SB_PAGEDOWN:
      MoveBy(window, bar, control, PageStep());
      break;
    case SB_PAGEUP:
      MoveBy(window, bar, control, -static_cast<int64_t>(PageStep()));
      break;
    default:
      // SB_TOP, SB_BOTTOM and SB_ENDSCROLL leave the boxes where they are.
      break;
  }
}

}  // namespace tk
