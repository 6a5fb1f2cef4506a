#pragma once
// Everything the editor does with the input its controls receive: the
// presses, the keys and the fields' own notifications, each handled by the
// control the message is for (its gadget number), never by where the
// cursor happens to be.

#include "toolkit/base/win.h"

namespace pb {

// Acts on `message`, which the open editor or one of its controls received:
//   a left press (or the second press of a double click, which the picture
//   buttons' static class makes of it): the random button (button_presses.h),
//   the confirm button (its pressed picture, then CommitEditor), the close
//   mark (CloseEditorAsked); the fields keep the press for their caret and
//   selection; anywhere else the editor is dragged;
//   keys: Tab / Shift+Tab to the other field, Enter as the confirm button,
//   Escape as the close mark, Ctrl+R or Alt+R as the random button (once
//   per press), Ctrl+L as the lock of a locked book (LockBook);
//   notifications (WM_COMMAND): a change of a field's text that the user
//   made (typing, a paste, an undo; not the program's own SetGadgetText)
//   empties the message line, so that a refusal stays until the user edits.
// True when the message is a key taken for the program: the control must
// not see it (a single-line edit would beep on Tab, Enter and Escape).
bool EditorInput(const MSG& message);

}  // namespace pb
