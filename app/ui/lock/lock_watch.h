#pragma once
// What locks an unlocked book by itself: a time without input in the
// program (10 minutes, or PB_LOCK_IDLE_MS milliseconds when that is set,
// for tests) and Windows' session lock (WM_WTSSESSION_CHANGE).

#include <cstdint>

#include "toolkit/base/win.h"

namespace pb {

// How long the program may go without input before the book locks.
inline constexpr DWORD kIdleLockMs = 10 * 60 * 1000;
// The main window's timer that looks for that time.
inline constexpr UINT_PTR kIdleLockTimer = 2;

// Starts watching once the book has a master password (at unlock or when
// one is set), `lock` being what locks it; later calls only count as
// input.  The session notification is asked for through wtsapi32.dll,
// loaded then, so a book without a lock never loads it.
void WatchForLock(void (*lock)());
// Counts as input now (the master-password window takes its keys in a
// loop of its own).
void NoteInput();
// The message filter's look at each message: notes input, and locks the
// book on the request the session hook posts.  Never takes a message.
bool WatchInput(const MSG& message);
// A session lock asks for a lock of the book (posted, so that it happens in
// the event loop, not inside a sent message).  Always 0, so that the
// message goes on as usual (the program's window hook calls this).
LRESULT WatchSession(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace pb
