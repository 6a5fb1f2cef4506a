#pragma once
// A password copied from the editor's password field is guarded as one
// copied from the list: the same privacy marks and the same wipe
// (password_clipboard.h), whichever way the copy is asked for.

#include "toolkit/base/win.h"

namespace pb {

// From now on every copy or cut of `field`'s selection (WM_COPY, WM_CUT:
// Ctrl+C, Ctrl+X, the context menu; Ctrl+Insert and Shift+Delete, which
// the edit control would handle without those messages) puts the selected
// text on the clipboard through CopyPassword, opened for `owner`, whose
// timer wipes it.  A cut then deletes the selection, undoably.  A selection
// the ANSI code page cannot hold exactly is not copied (a beep says so),
// as it could not be stored either.  Call once per field; what it keeps
// goes with the field's window.
void GuardPasswordCopies(HWND field, HWND owner);

}  // namespace pb
