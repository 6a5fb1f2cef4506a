#pragma once
// Copies from the login list to the clipboard.  A password copy is kept
// out of clipboard viewers, clipboard history and the cloud clipboard, and
// is wiped again after a while and when the program ends, unless something
// else has been copied since.  A copy that fails is reported to the user
// (failure_messages.h).

#include "toolkit/base/win.h"

namespace pb {

// How long a copied password stays on the clipboard.
inline constexpr UINT kPasswordLifetimeMs = 12000;
// The main window's timer that ends a password copy's lifetime.
inline constexpr UINT_PTR kPasswordTimer = 1;

// Every copy and wipe opens the clipboard for a window of the program (a
// clipboard opened for none cannot be written on Windows), which owns the
// clipboard afterwards.

// Puts the login on the clipboard as plain CF_TEXT, opened for `owner`.
// False, after telling the user, when the clipboard could not be opened or
// written; a password copied before stays due for its wipe.
bool CopyLogin(const char* login, HWND owner);

// Puts the password on the clipboard as CF_TEXT together with the four
// formats that keep it out of history, cloud and clipboard monitors (one
// change of the clipboard, never the text alone), and (re)starts the
// lifetime timer on `timerWindow`, the clipboard's owner.  Its procedure wipes the password when
// the lifetime is over, whichever message loop of the thread runs then (a
// message box's, a window move's).  False, after telling the user, when the
// clipboard could not be opened or written; the timer and the pending wipe
// of a password copied before are then left as they were.
bool CopyPassword(const char* password, HWND timerWindow);

// Empties the clipboard when it still holds the last copied password
// exactly as it was put there, opened for the window the copy was made for
// (for none once that window is gone); anything copied since is left alone.  False
// only when the clipboard could not be opened (the copy stays pending).
bool WipeCopiedPassword();

// Makes every normal end of the process, the toolkit's own included, wipe
// the copied password first.  Called once at start-up.
void InstallPasswordWipeAtExit();

// Makes the passwords copied from now on stay `milliseconds` instead of
// kPasswordLifetimeMs (tests shorten the wait with it).
void SetPasswordLifetime(UINT milliseconds);

}  // namespace pb
