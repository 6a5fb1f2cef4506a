#pragma once
// Another program's change of the record file taken in while the program
// waits: a change notification on the data folder, looked at by a timer of
// the main window, merges the file into the book and shows it.

#include "toolkit/base/win.h"

namespace pb {

// The main window's timer that looks at the notification.
inline constexpr UINT_PTR kRecordWatchTimer = 3;
// How often it looks, in milliseconds: a change shows well within a second.
inline constexpr UINT kRecordWatchMs = 250;

// Starts watching data\ (for the rest of the run) once the main window and
// its rows are shown.  At each notification, as soon as the main window
// waits for input (no editor, no message box, no master-password window),
// the change is taken in (TakeInRecordFileChange) and the list shown anew
// (ShowMergedBook); a merge that could not be written is told as a save
// is.  Without a notification (the system refuses one) it looks at each
// tick, which costs one look at the file's stamp.
void WatchRecordFile();

}  // namespace pb
