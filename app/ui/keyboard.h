#pragma once
// The keyboard of the password book, as in any Windows dialog: the keys the
// program takes for itself before the focused control sees them.

#include "toolkit/base/win.h"

namespace pb {

// Takes the program's keys (installed as the toolkit's message filter):
//   editor:     Tab / Shift+Tab to the other field, Enter as the confirm
//               button, Escape as the close mark;
//   main window: Tab / Shift+Tab between the search field and the login
//               list; in the list Ctrl+C copies the selected row's
//               password and Ctrl+B its login.
// Everything else (the fields' own Ctrl+C, the list's arrows) goes on.
bool TakeKey(const MSG& message);

}  // namespace pb
