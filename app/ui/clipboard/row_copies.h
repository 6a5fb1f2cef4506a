#pragma once
// The two copies of the login list's selected row, one path for the mouse
// (double click, right press) and the keyboard (Ctrl+C, Ctrl+B).

namespace pb {

// Copies the selected row's password the private way (kept out of history,
// wiped after its lifetime); nothing without a selected row or password.
void CopySelectedPassword();

// Copies the selected row's login as plain text; an empty text when no row
// is selected.
void CopySelectedLogin();

}  // namespace pb
