#pragma once
// What the input handling of both windows shares: which control a message
// is for, the modifier keys held with a key, a button key's one action per
// press, and a window drag.

#include <cstdint>

#include "toolkit/base/win.h"

namespace pb {

// The gadget number of `control` (its control id); 0 for a top-level
// window or a handle that names no window.
int32_t GadgetNumberOf(HWND control);

// Whether `key` is held down now, as the key message being handled saw it.
bool Held(int key);
// Ctrl held without Alt: AltGr is Ctrl+Alt and types characters of its own
// on many layouts, so only this is a shortcut.
bool CtrlOnly();
// No modifier at all: Shift+Insert and Ctrl+Insert stay the fields' paste
// and copy, Shift+Down and Shift+Delete the field's own.
bool Plain();

// The button key's action, once per press: a key held down sends
// WM_KEYDOWN again and again with its previous-state bit set, and those
// repeats do nothing.  Always true: the key and its repeats are taken.
template <class Action>
bool PressOnce(const MSG& message, Action action) {
  if ((message.lParam & (LPARAM{1} << 30)) == 0) action();
  return true;
}

// Drags `window` in the system's move loop until the button is up; nothing
// for a handle that names no window.
void DragWindow(HWND window);

}  // namespace pb
