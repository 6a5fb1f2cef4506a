#pragma once
// The press of each button that does something with the book, one path for
// the mouse and its keys (main_window_input.h, editor_input.h): the pressed
// picture, then the button's action.

namespace pb {

// Add (the editor closed): the editor opens in add mode; the pressed
// picture lasts for OpenEditor's pause.
void PressAddButton();
// Edit (the editor closed): the editor opens in edit mode, likewise.
void PressEditButton();
// Delete (the editor closed): the selected row and its entry go
// (DeleteSelectedEntry); the pressed picture stays until ShowButtonsUp.
void PressDeleteButton();
// The Delete key in the list: the pressed picture while it asks whether to
// delete the selected entry (DeleteSelectedEntryAsked), then the normal one.
void PressDeleteKey();
// Random (the editor open): a generated password fills the password field
// and the message line is emptied; the pressed picture stays until
// ShowButtonsUp.
void PressRandomButton();
// The normal pictures of the buttons that keep the pressed one while held
// (add, edit, delete, random, confirm); the editor's two are not there
// while it is closed, and are left alone then.
void ShowButtonsUp();

}  // namespace pb
