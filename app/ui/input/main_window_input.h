#pragma once
// Everything the main window does with the input its controls receive:
// the presses, the keys and the controls' own notifications, each handled
// by the control the message is for (its gadget number), never by where
// the cursor happens to be.  While the editor is open the main window is
// disabled and takes no press and no key.

#include "toolkit/base/win.h"

namespace pb {

// Acts on `message`, which the main window or one of its controls received:
//   a left press (or the second press of a double click, which the picture
//   buttons' static class makes of it): the add, edit and delete buttons
//   press (button_presses.h), the editor that the add or edit button opens
//   following the held button as a drag, the minimise and close buttons show their
//   pressed picture for kButtonPause and then minimise or end the program;
//   the login list and the search field keep the press for their own
//   selection; anywhere else the window is dragged;
//   a right press on a row of the login list selects it and copies its
//   login (below the last row it does nothing);
//   keys: Ctrl+N or Insert as the add button, F2 as the edit button, Tab /
//   Shift+Tab between the search field and the login list;
//     login list: Enter on a selected row as the edit button, Delete as
//     the delete button, Ctrl+Z takes back the last delete or replace,
//     Ctrl+C copies the selected row's password and Ctrl+B its login;
//     a character typed in the list goes on the end of the search field's
//     text, the caret with it;
//     search field: Enter or Down to the list (the hit stays selected),
//     Ctrl+C and Ctrl+B as in the list while none of its text is selected;
//   notifications (WM_COMMAND): the list's double click copies the selected
//   row's password, a change of the search field's text searches.
// A held key acts once: its repeats are taken and do nothing.  True when
// the message is a key taken for the program: the control must not see it.
bool MainWindowInput(const MSG& message);

}  // namespace pb
