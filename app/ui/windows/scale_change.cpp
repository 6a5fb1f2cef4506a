#include "app/ui/windows/scale_change.h"

#include "app/ui/controls/app_state.h"
#include "app/ui/windows/editor_window.h"
#include "app/ui/windows/main_window.h"
#include "app/ui/windows/skin/skin_layout.h"
#include "app/ui/windows/skin/skin_scale.h"

namespace pb {

namespace {

// Keeps a window's place, gives it its size at the display scale.
void Resize(HWND window, int width, int height) {
  const int dpi = App().dpi;
  SetWindowPos(window, nullptr, 0, 0, skin::Scaled(width, dpi), skin::Scaled(height, dpi),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

LRESULT FollowScaleChange(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_DPICHANGED) return 0;
  AppState& app = App();
  const Editor& editorWindow = TheEditor();
  const bool editor = editorWindow.open && window == editorWindow.window;
  if (window != app.mainWindow && !editor) return 0;
  const int dpi = LOWORD(wParam);
  if (dpi > 0 && dpi != app.dpi) {
    app.dpi = dpi;
    ReloadImages();
    Resize(app.mainWindow, skin::kMainWidth, skin::kMainHeight);
    RescaleMainWindow();
    if (editorWindow.open) {
      Resize(editorWindow.window, skin::kEditorWidth, skin::kEditorHeight);
      RescaleEditor();
    }
  }
  const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
  SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  // Handled: the window procedure goes no further.
  return 1;
}

}  // namespace pb
