#pragma once
// The login list's window styles: the main window's list, the tests that
// build a list like it and the benchmark's floor all use these.

#include <cstdint>

#include "toolkit/base/win.h"

namespace pb {

// The sort style never reorders anything: rows are only inserted at
// explicit positions, so they keep the record file's order.
inline constexpr uint32_t kLoginListStyle =
    WS_VSCROLL | WS_HSCROLL | LBS_WANTKEYBOARDINPUT | LBS_SORT | LBS_NOTIFY;
inline constexpr uint32_t kLoginListExStyle = WS_EX_CLIENTEDGE;

}  // namespace pb
