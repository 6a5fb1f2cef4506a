#pragma once
// Key derivations off the window's thread: an unlock at a high cost takes
// seconds (a file may ask for 512 MiB and 64 passes), during which the
// windows must go on painting.  The derivation runs on a thread of its
// own while the window's thread dispatches everything but input, which
// waits; after a moment the master-password window says that it is
// working.

#include <functional>

#include "toolkit/base/win.h"

namespace pb {

// What the master-password window says while a derivation takes long.
inline constexpr const char* kDerivingKey = "Working: deriving the key...";
// How long a derivation runs before the window says so.
inline constexpr DWORD kDerivingWordMs = 400;

// From now on, every derivation of the locked book's key runs off the
// calling thread (lock_crypto.h's SetDerivationRunner, with the runner
// below).
void RunDerivationsOffWindowThread();

// Runs `derive` on a thread of its own and returns once it is done; the
// calling thread meanwhile dispatches its windows' paint, timers, posted
// and sent messages.  The user's input (keys and the mouse) waits in its
// queue for the loop after the derivation, so that a second Enter or a
// click on the close mark cannot act in the middle of an unlock and
// nothing typed meanwhile is lost; input posted by a program, messages
// posted to the thread itself and WM_QUIT are posted again then.
void RunOffWindowThread(const std::function<void()>& derive);

}  // namespace pb
