#pragma once
// The one way the password book ends: the user's close request, the end of
// the session and the start-up's failures all come here.

#include "toolkit/base/win.h"

namespace pb {

// Ends the program as the user asks it to (a close request, the close
// button), first asking about an entry typed into the editor and not stored
// (SettleTypedEntry), then keeping unsaved changes (KeepChangesBeforeExit);
// returns only when the user chose to keep the program running.
void CloseProgram();
// Saves unsaved changes once more or copies the book beside the record file
// and tells the user where; when they can be written nowhere, asks whether
// to end and lose them.  True when the program may end.
bool KeepChangesBeforeExit();
// Windows ending the session: a typed entry (KeepTypedEntryAtSessionEnd)
// and the changes are kept when the session is about to end
// (WM_QUERYENDSESSION, answered TRUE), and the program ends
// when it does (WM_ENDSESSION).  0 for every other message.
LRESULT FollowSessionEnd(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Ends the process with `status` (a copied password is wiped on the way).
[[noreturn]] void EndProgram(int status);

}  // namespace pb
