#include "app/ui/controls/show_top_window.h"

#include "toolkit/windows/top_window.h"

namespace pb {

void ShowTopWindow(HWND window) {
  // Any flag but 1 shows the window.
  HideWindow(window, 0);
}

}  // namespace pb
