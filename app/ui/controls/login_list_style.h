#pragma once
// The login list's window styles: the main window's list, the tests that
// build a list like it and the benchmark's floor all use these.

#include <cstdint>

#include "toolkit/base/win.h"

namespace pb {

// The sort style never reorders anything: rows are only inserted at
// explicit positions, so they keep the record file's order.  The list's
// height is the program's alone: a list box without LBS_NOINTEGRALHEIGHT
// cuts itself to whole rows each time its client area changes, as when
// its horizontal scroll bar comes or goes, and never grows back.
inline constexpr uint32_t kLoginListStyle = WS_VSCROLL | WS_HSCROLL | LBS_WANTKEYBOARDINPUT |
                                            LBS_SORT | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
inline constexpr uint32_t kLoginListExStyle = WS_EX_CLIENTEDGE;

}  // namespace pb
