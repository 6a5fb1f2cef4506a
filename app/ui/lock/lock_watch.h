#pragma once
// What locks an unlocked book by itself: a time without input in the
// program (10 minutes, or PB_LOCK_IDLE_MS milliseconds when that is set,
// for tests) and Windows' session lock (WM_WTSSESSION_CHANGE).  A lock
// that falls due always happens: whatever waits for the user then (a
// message box, the window that sets the master password) is cancelled
// with its safe answer first, and the book locks once it has closed.

#include <cstdint>

#include "toolkit/base/win.h"

namespace pb {

// How long the program may go without input before the book locks.
inline constexpr DWORD kIdleLockMs = 10 * 60 * 1000;
// The main window's timer that looks for that time.
inline constexpr UINT_PTR kIdleLockTimer = 2;

// Starts watching (once; later calls only count as input), `lock` being
// what locks the book: called when a master password is about to be set
// or the book has one.  The time without input counts only while the book
// has a master password.  The session notification is asked for through
// the system's wtsapi32.dll, loaded then, so a book that never has a lock
// never loads it.
void WatchForLock(void (*lock)());
// Counts as input now.
void NoteInput();
// The program's window hook's look at each message of its windows: a
// session lock makes the lock fall due (posted, so that it happens in
// whichever loop runs, not inside a sent message), and that posted request
// is acted on here.  True when the message was that request (the toolkit
// then goes no further with it).
bool WatchSession(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace pb
