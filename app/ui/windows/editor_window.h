#pragma once
// The entry editor: a small skinned window with a login field, a password
// field, a random button, a confirm button, a message line and a close
// mark.  While it is open the main window is disabled and not topmost.

#include "toolkit/base/win.h"

namespace pb {

// Editor modes: a new entry, or a change of the selected one.
inline constexpr int kAddMode = 0;
inline constexpr int kEditMode = 1;

// The editor, one object for the run: its window, its mode and whether it
// is open, changed only by the operations below.  The main window's buttons
// and keys open it (main_window_input.h); everything else only reads it.
struct Editor {
  // The window the editor opened last; it keeps its value once closed.
  HWND window = nullptr;
  // The mode it was last asked to open in.
  int mode = kAddMode;
  // From the start of opening the editor until it is closed.
  bool open = false;
};

// The one editor.
Editor& TheEditor();

// Opens the editor in `mode` (kAddMode or kEditMode, kept as its mode)
// after a 150 ms pause
// that lets the pressed button picture be seen; in edit mode the fields
// show the selected row's login and password.  The caret is in the login
// field, its text selected.  Edit mode without a selected row opens
// nothing and sounds the warning beep.
void OpenEditor(int mode);

// Stores exactly what the fields hold, whatever their length: a new entry
// (add mode) or a replacement of the selected one (edit mode), either
// refused for a login equal to another stored text.  After an add both
// fields and the message line are emptied and the caret is in the login
// field; after a replace the editor closes.  An empty field changes
// nothing; a refusal, or a character that the ANSI code page cannot store
// exactly, changes nothing either and says why on the message line, both
// fields keeping what was typed and the caret in the login field.
// The mode is the editor's own.  True when the entry was stored (saved or
// not: a failed save has told the user why), false when nothing was.
bool CommitEditor();

// Whether the open editor holds text the user typed or generated that is
// not stored: in add mode any text in either field, in edit mode fields
// that differ from the entry being changed.  False with no editor open.
bool EditorHoldsTypedEntry();

// Destroys the editor window and gives the main window back its enabled,
// topmost state and the activation, with the caret in the search field.
void CloseEditor();
// Lays the open editor's gadgets, fonts, pictures, outline and skin out
// again for App().dpi, after the pictures were loaded at it; the window's
// own rectangle is the caller's.
void RescaleEditor();

}  // namespace pb
