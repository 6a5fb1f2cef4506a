#include "toolkit/windows/window_colour.h"

#include "toolkit/windows/background_image.h"
#include "toolkit/windows/window_classes.h"

TK_API HBRUSH TK_CALL WindowColor(HWND window, COLORREF colour) {
  // A class brush acts on every window of the class: only the toolkit's
  // one-window classes may be changed, or every edit field or static of
  // the process would change with it.
  if (!tk::IsToolkitWindow(window)) return nullptr;
  // A colour replaces a background picture too.
  tk::DropBackgroundImage(window);
  const HBRUSH brush = CreateSolidBrush(colour);
  const auto previous = static_cast<uintptr_t>(
      SetClassLongA(window, GCL_HBRBACKGROUND, static_cast<LONG>(reinterpret_cast<intptr_t>(brush))));
  InvalidateRect(window, nullptr, TRUE);
  return reinterpret_cast<HBRUSH>(previous);
}
