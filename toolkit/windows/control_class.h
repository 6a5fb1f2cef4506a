#pragma once
// Telling controls apart by their Win32 class name: the class numbers the
// event code uses, and applying colours through each class's own messages.

#include <cstdint>

#include "toolkit/base/export.h"
#include "toolkit/base/win.h"

// The class number of `handle`'s window class (3 ComboBox, 13 ComboLBox,
// 2 ListBox, 16 Static, ...); 0 for any class without a number.
TK_API int32_t TK_CALL GADGETCLASS(HWND handle);
// Sends the colours to the control by its class's messages for `mode`
// (8-bit: 1 background, 2 text, 3 both); yields 1 for rich edit, tooltip,
// tree view and list view, 2 for a scroll bar, 3 for a combo box, else 0.
TK_API int TK_CALL DSGC(HWND handle, COLORREF background, COLORREF text, int mode);

namespace tk {

// Class numbers GADGETCLASS yields.
inline constexpr int32_t kClassOther = 0;
inline constexpr int32_t kClassListBox = 2;
inline constexpr int32_t kClassComboBox = 3;
inline constexpr int32_t kClassTabControl = 4;
inline constexpr int32_t kClassScrollBar = 5;
inline constexpr int32_t kClassListView = 6;
inline constexpr int32_t kClassTrackbar = 7;
inline constexpr int32_t kClassProgressBar = 8;
inline constexpr int32_t kClassDateTimePicker = 9;
inline constexpr int32_t kClassMonthCalendar = 10;
inline constexpr int32_t kClassComboList = 13;
inline constexpr int32_t kClassUpDown = 14;
inline constexpr int32_t kClassToolbar = 15;
inline constexpr int32_t kClassStatic = 16;

}  // namespace tk
