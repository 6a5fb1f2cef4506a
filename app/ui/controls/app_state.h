#pragma once
// What the windows of the password book share for the whole run: the skin
// and button pictures, the display scale and the main window's handle (the
// editor keeps its own, editor_window.h).  One instance, kept until the
// process ends.

#include <string>

#include "app/ui/windows/skin/display_scale.h"
#include "toolkit/base/win.h"

namespace pb {

// The eighteen pictures under data\: the main window's thirteen at start-up,
// the editor's five when it first opens, each group in the files' order.
// Each is 0 when its file gave no picture (or is not loaded yet); none is
// ever released.
struct Images {
  HBITMAP mainSkin = nullptr;
  HBITMAP editorSkin = nullptr;
  HBITMAP minimise = nullptr;
  HBITMAP minimisePressed = nullptr;
  HBITMAP close = nullptr;
  HBITMAP closePressed = nullptr;
  HBITMAP add = nullptr;
  HBITMAP addPressed = nullptr;
  HBITMAP edit = nullptr;
  HBITMAP editPressed = nullptr;
  HBITMAP remove = nullptr;
  HBITMAP removePressed = nullptr;
  HBITMAP lock = nullptr;
  HBITMAP lockPressed = nullptr;
  HBITMAP random = nullptr;
  HBITMAP randomPressed = nullptr;
  HBITMAP confirm = nullptr;
  HBITMAP confirmPressed = nullptr;
};

// How long a pressed button shows its pressed picture before its window
// is minimised, ended or covered by the editor.
inline constexpr DWORD kButtonPause = 150;

struct AppState {
  // The DPI the windows, their gadgets, fonts and pictures are made for.
  int dpi = StartupDpi();
  Images images;
  HWND mainWindow = nullptr;
};

// The one application state.
AppState& App();

// Loads the main window's thirteen pictures from data\ into App().images, in
// the files' order and at App().dpi, then ends GDI+ (a failed file prints
// its "FAIL" line).  The path of the first file that gave no picture;
// empty when all did.
std::string LoadImages();
// The first call loads the editor's five pictures the same way (the
// editor's skin, then its random and confirm buttons) and names the first
// that gave no picture in a message box; later calls do nothing.
void LoadEditorImages();
// Loads every picture loaded so far again, at App().dpi, deleting the ones
// it replaces; the gadgets showing them must be given the new ones.
void ReloadImages();

}  // namespace pb
