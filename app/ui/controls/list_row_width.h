#pragma once
// Long logins can be read: the login list's horizontal extent follows its
// widest row, so the list shows its horizontal scroll bar exactly while a
// row is wider than the list.

#include "toolkit/base/win.h"

namespace pb {

// From now on every row added to `list` (LB_ADDSTRING, LB_INSERTSTRING),
// removed (LB_DELETESTRING, LB_RESETCONTENT) or a new font keeps the
// list's horizontal extent at the widest row measured with the list's font.
// A changed extent is applied by a message posted to the list, so it holds
// once the list's waiting messages have been handled.  The list becomes a
// Unicode window (IsWindowUnicode), readable whole in UTF-16 from any
// process.  Call once per list; what it keeps goes with the list's window.
void FollowWidestRow(HWND list);

}  // namespace pb
