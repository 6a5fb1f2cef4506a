#pragma once
// The event values: what the last WAITEVENT (and, for a few of them, the
// window procedure) found out about an event.  Every accessor only returns
// its value; none of them resets it.  Window handles are kept as their
// 32-bit integer value.

#include <cstdint>

#include "toolkit/base/export.h"
#include "toolkit/base/handle_value.h"
#include "toolkit/base/win.h"

// Gadget number (control identifier, key, timer, scroll request) of the last event.
TK_API int32_t TK_CALL EVENTNUMBER();
// Control identifier of the last command from a control; -1 after a notification.
TK_API int32_t TK_CALL EVENTNUMBERTOOLBAR();
// Cursor x of the last mouse event (low word of its lParam).
TK_API int32_t TK_CALL MOUSEX();
// Cursor y of the last mouse event (high word of its lParam).
TK_API int32_t TK_CALL MOUSEY();
// New client width from the last WM_SIZE a toolkit window received.
TK_API int32_t TK_CALL SIZEX();
// New client height from the last WM_SIZE a toolkit window received.
TK_API int32_t TK_CALL SIZEY();
// Window (or control) of the last event, as an integer.
TK_API int32_t TK_CALL EVENTHWND();
// Virtual-key code of the last key press, or the key flags of the last mouse event.
TK_API int32_t TK_CALL EVENTKEY();
// wParam of the last entry WAITEVENT took from the event stack.
TK_API int32_t TK_CALL EVENTWPARAM();
// lParam of the last entry WAITEVENT took from the event stack.
TK_API int32_t TK_CALL EVENTLPARAM();
// Notification code of the last gadget event from a control's WM_COMMAND
// (the high word of its wParam: EN_CHANGE, LBN_SELCHANGE, BN_CLICKED, ...);
// 0 for every other event, and set to 0 when WAITEVENT or WINDOWEVENT starts.
TK_API int32_t TK_CALL EVENTNOTIFICATION();

namespace tk {

// The process-global event values behind the accessors above.
struct EventValues {
  int32_t number = 0;
  int32_t numberToolbar = 0;
  int32_t mouseX = 0;
  int32_t mouseY = 0;
  int32_t sizeX = 0;
  int32_t sizeY = 0;
  int32_t window = 0;
  int32_t key = 0;
  int32_t wParam = 0;
  int32_t lParam = 0;
  int32_t notification = 0;
};

// The one set of event values, written by the window procedure and WAITEVENT.
EventValues& Events();

// The low and high 16 bits of a message parameter, zero-extended.
inline int32_t LowWord(uint32_t value) { return static_cast<int32_t>(value & 0xFFFFu); }
inline int32_t HighWord(uint32_t value) { return static_cast<int32_t>(value >> 16); }

}  // namespace tk
