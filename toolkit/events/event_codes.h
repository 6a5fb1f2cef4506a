#pragma once
// The event codes WAITEVENT returns that are not simply a message number.

#include <cstdint>

namespace tk {

inline constexpr int32_t kEventKeyDown = 257;
inline constexpr int32_t kEventKeyUp = 258;
inline constexpr int32_t kEventMouseMove = 515;  // also a left double click
inline constexpr int32_t kEventWheel = 522;      // the mouse wheel, its own message number
inline constexpr int32_t kEventGadget = 1025;    // a control's WM_COMMAND or notification
inline constexpr int32_t kEventPaint = 1026;
inline constexpr int32_t kEventGadgetKey = 1027; // a key pressed in a gadget of a window that asked
inline constexpr int32_t kEventSize = 2050;
inline constexpr int32_t kEventClose = 2051;     // a close request to a toolkit window
inline constexpr int32_t kEventClickActivate = 2052;
inline constexpr int32_t kEventMenu = 4097;      // a menu item or accelerator
inline constexpr int32_t kEventTimer = 16385;

}  // namespace tk
