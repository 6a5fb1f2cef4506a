#include "toolkit/events/colour_answer.h"

#include "toolkit/windows/colour_state.h"
#include "toolkit/windows/colour_table.h"
#include "toolkit/windows/control_class.h"

namespace tk {
namespace {

// One brush, remembered with the request it was made for.  A request with
// another colour, window or message replaces it; it is the one brush the
// toolkit ever releases.
struct BrushCache {
  COLORREF colour = 0;
  HWND window = nullptr;
  UINT message = 0;
  HBRUSH brush = nullptr;
};

BrushCache g_cache;

LRESULT CachedBrush() { return reinterpret_cast<LRESULT>(g_cache.brush); }

void RenewBrush(COLORREF colour, HWND window, UINT message) {
  if (colour == g_cache.colour && window == g_cache.window && message == g_cache.message) {
    return;
  }
  // The new brush is made before the old one goes, so the two never share
  // a handle value and a caller can tell that the brush changed.
  HBRUSH previous = g_cache.brush;
  g_cache = BrushCache{colour, window, message, CreateSolidBrush(colour)};
  if (previous != nullptr) {
    DeleteObject(previous);
  }
}

}  // namespace

bool IsAnsweredColourMessage(UINT message) {
  return message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX || message == WM_CTLCOLORSCROLLBAR ||
         message == WM_CTLCOLORSTATIC;
}

LRESULT AnswerColour(HWND window, UINT message, HDC dc, HWND control) {
  const int32_t classNumber = GADGETCLASS(control);
  if (classNumber == kClassComboList) {
    // All drop-down lists share one colour pair, and they get whatever
    // brush the cache holds.
    const ComboColours combo = ComboListColours();
    SetBkColor(dc, combo.background);
    SetTextColor(dc, combo.text);
    return CachedBrush();
  }
  // A miss in this lookup raises the error flag; for a scroll bar that
  // returns here, the flag stays up for the next colour request.
  const COLORREF text = AnsweredColour(control, true);
  if (classNumber == kClassScrollBar && text == 0) {
    return 0;
  }
  const COLORREF background = AnsweredColour(control, false);
  if (ErrorFlag() != 0) {
    // No colours for this control (or ERR_ asked for one plain answer):
    // consume the flag and leave the device context as it is.
    ERR_(0);
    return CachedBrush();
  }
  RenewBrush(background, window, message);
  SetBkColor(dc, background);
  SetTextColor(dc, AnsweredColour(control, true));
  return CachedBrush();
}

}  // namespace tk
