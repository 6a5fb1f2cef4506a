#pragma once
// The toolkit's top-level windows: opening one with a window class of its
// own, and the operations on a window handle.  OpenWindow is defined by the
// event layer (toolkit/events/open_window.cpp): the class it registers takes
// the window procedure, which lives there, above these windows.

#include <cstdint>

#include "toolkit/base/export.h"
#include "toolkit/base/win.h"

// Registers class "CLASSCLASS_<n>" for the n-th window (n counts every
// opening, names are never reused) and creates the window with it; the
// result (0 when creation fails, its class then unregistered) becomes the
// current gadget list.  A refused class registration ends the process with
// status 1 after a message box; no memory for the class name gives 0.
TK_API HWND TK_CALL OpenWindow(const char* title, int32_t x, int32_t y, int32_t width,
                               int32_t height, uint32_t style, uint32_t exStyle);
// Centres the window on the screen, keeping its size; 1, or 0 for a handle that is not a window.
TK_API int TK_CALL CENTERWINDOW(HWND window);
// Moves and sizes the window; tk::kKeepCoordinate (999999) keeps that
// coordinate or size.
TK_API BOOL TK_CALL RESIZEWINDOW(HWND window, int32_t x, int32_t y, int32_t width,
                                 int32_t height);
// Left edge of the window on the screen; 0 for no window.
TK_API int32_t TK_CALL WINDOWX(HWND window);
// Makes `image` the toolkit window's background, tiled from the top-left
// and painted from that bitmap, which must stay valid while it is shown
// (mode 1: a copy stretched to the client area, which the window owns,
// and `image` is deleted); the class's new brush, the stock hollow brush,
// or 0 when there is no bitmap or the window is not a toolkit window.
TK_API HBRUSH TK_CALL WINDOWBACKGROUNDIMAGE(HWND window, HBITMAP image, int32_t mode);
// Flag 1 makes the window topmost, anything else takes that away; the
// window is activated.  Result of SetWindowPos.
TK_API BOOL TK_CALL SETWINDOWTOP(HWND window, int32_t flag);
// Flag (8-bit) 1 disables the window, anything else enables it; non-zero
// when it was disabled before.
TK_API BOOL TK_CALL DisableWindow(HWND window, int flag);
// Flag (8-bit) 1 hides the window, anything else shows it; non-zero when
// it was visible before.
TK_API BOOL TK_CALL HideWindow(HWND window, int flag);
// Destroys the window and unregisters its class (its brush and picture
// went with the window); its gadgets' registrations stay.  DestroyWindow's
// result.
TK_API BOOL TK_CALL Close_Window(HWND window);

namespace tk {

// RESIZEWINDOW's "keep this coordinate or size".
inline constexpr int32_t kKeepCoordinate = 999999;

// A toolkit window's last message (WM_NCDESTROY), however it is destroyed:
// deletes its class brush and its own picture now and leaves its class to
// be unregistered by the next Close_Window or OpenWindow.  Nothing for
// other windows.
void ReleaseToolkitWindow(HWND window);

}  // namespace tk
