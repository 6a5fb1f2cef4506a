#pragma once
// The two copies of the login list's selected row, one path for the mouse
// (double click, right press) and the keyboard (Ctrl+C, Ctrl+B).

#include "toolkit/base/win.h"

namespace pb {

// Copies the selected row's password the private way (kept out of history,
// wiped after its lifetime); nothing without a selected row or password.
void CopySelectedPassword();

// Copies the selected row's login as plain text; an empty text when no row
// is selected.
void CopySelectedLogin();

// A right press at `point` (the login list's client coordinates, as the
// press's message gives them): selects the row there and copies its login
// as CopySelectedLogin does; nothing at all on no row (below the last).
void CopyLoginOfRowAt(POINT point);

}  // namespace pb
