#pragma once
// Where the typing goes when a window comes up or a key moves it on: a
// field reached so shows its whole text selected, so that typing replaces
// it, as in a dialog.

#include <cstdint>

namespace pb {

// Puts the caret in gadget `number`, a text field, with its text selected.
void FocusField(int32_t number);

// Puts the caret in the search field with its text selected.
void FocusSearchField();

// Puts the caret in the editor's login field with its text selected.
void FocusLoginField();

}  // namespace pb
