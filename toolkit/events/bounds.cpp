#include "toolkit/events/bounds.h"

#include <vector>

#include "toolkit/base/lasting.h"

namespace {

struct Bounds {
  HWND window;
  int32_t minWidth;
  int32_t minHeight;
  int32_t maxWidth;
  int32_t maxHeight;
};

// Appended to, never shrunk: a window's later entries are never reached, and
// entries of destroyed windows stay (a new window may reuse the handle).
constinit tk::Lasting<std::vector<Bounds>> g_bounds;
int32_t g_boundsFlag = 0;

}  // namespace

TK_API int32_t TK_CALL WINDOWBOUNDS(HWND window, int32_t minWidth, int32_t minHeight, int32_t maxWidth,
                                    int32_t maxHeight) try {
  g_bounds->push_back(Bounds{window, minWidth, minHeight, maxWidth, maxHeight});
  return GETBOUNDSFLAG(1);
} catch (...) {
  // No memory for the entry: nothing is stored and the flag stays.
  return 0;
}

TK_API int32_t TK_CALL WINDOWADDRESSBOUNDS(HWND window, MINMAXINFO* record) {
  // A WM_GETMINMAXINFO sent without a record has nowhere to write to.
  if (record == nullptr) {
    return 1;
  }
  for (const Bounds& bounds : *g_bounds) {
    if (bounds.window == window) {
      record->ptMinTrackSize = POINT{bounds.minWidth, bounds.minHeight};
      record->ptMaxTrackSize = POINT{bounds.maxWidth, bounds.maxHeight};
      break;
    }
  }
  return 1;
}

TK_API int32_t TK_CALL GETBOUNDSFLAG(int32_t flag) {
  g_boundsFlag = flag;
  return 1;
}

namespace tk {

int32_t BoundsFlag() { return g_boundsFlag; }

}  // namespace tk
