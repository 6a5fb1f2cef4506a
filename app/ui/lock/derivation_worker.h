#pragma once
// Key derivations off the window's thread: an unlock at a high cost takes
// seconds (a file may ask for 512 MiB and 64 passes), during which the
// windows must go on painting.  The derivation runs on a thread of its
// own while the window's thread dispatches everything but input; after a
// moment the master-password window says that it is working.

#include "toolkit/base/win.h"

namespace pb {

// What the master-password window says while a derivation takes long.
inline constexpr const char* kDerivingKey = "Working: deriving the key...";
// How long a derivation runs before the window says so.
inline constexpr DWORD kDerivingWordMs = 400;

// From now on, every derivation of the locked book's key runs off the
// calling thread (lock_crypto.h's SetDerivationRunner).
void RunDerivationsOffWindowThread();

// Whether `message` is the user's input (a key, the mouse): what arrives
// while a key is derived is dropped, so that a second Enter or a click on
// the close mark cannot act in the middle of an unlock.
bool IsInputMessage(UINT message);

}  // namespace pb
