#pragma once
// Ctrl+A in a single-line field selects its whole text, as a user expects
// of a text field: Wine's edit control (as older Windows' ones) takes the
// key without doing anything.

#include "toolkit/base/win.h"

namespace pb {

// From now on Ctrl+A (Ctrl without Alt or Shift) selects the whole text
// of `field`, and the control character the key types is not passed on.
// The field becomes a Unicode window (IsWindowUnicode).  Call once per
// field; what it keeps goes with the field's window.
void SelectAllOnCtrlA(HWND field);

}  // namespace pb
