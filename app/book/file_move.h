#pragma once
// Putting a finished file in place of a book's file in one step, also while
// another program (an indexer, a virus scanner, a backup) holds the book's
// file open for a moment without sharing its replacement.

#include <functional>

#include "toolkit/base/win_system.h"

namespace pb {

// How often a move over a held file is tried, and the wait between tries:
// about a second in all.
inline constexpr int kFileMoveTries = 20;
inline constexpr DWORD kFileMoveRetryMs = 50;

// Moves `from` over `to` (replacing it, written through); 0, or the Win32
// error.  While the error is one a file held open gives, the move is tried
// again.  `mayMove` comes right before each try and stops the move with
// the error it gives (a check that nobody else changed `to`, say), so that
// what it checks can change only between it and the move.
DWORD MoveOverHeldFile(const char* from, const char* to, const std::function<DWORD()>& mayMove);

// Deletes `path` (also a hidden or read-only file), trying again for about
// a second while another program holds it open; 0 (also when there is no
// such file), or the Win32 error.
DWORD DeleteHeldFile(const char* path);

}  // namespace pb
