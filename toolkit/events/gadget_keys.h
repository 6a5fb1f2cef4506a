#pragma once
// The keys of a window's gadgets, for the toolkit windows that ask for them
// with GADGETKEYS: a key pressed in one of its gadgets becomes an event of
// its own, and Tab and Shift+Tab move the focus from gadget to gadget as
// in a dialog.  A window that never asks is left as it was: its gadgets
// get their keys, and the window hears of none.

#include <cstdint>

#include "toolkit/base/export.h"
#include "toolkit/base/win.h"

// Sets what `window`'s gadgets do with keys: tk::kKeysAsEvents,
// tk::kKeysMoveFocus, both, or 0 for neither (the start); 1, or 0 for a
// window OpenWindow did not open and without memory.
TK_API int32_t TK_CALL GADGETKEYS(HWND window, int32_t flags);

namespace tk {

// GADGETKEYS' flags; the public header's PBTK_KEYS_EVENTS and PBTK_KEYS_TAB.
inline constexpr int32_t kKeysAsEvents = 1;
inline constexpr int32_t kKeysMoveFocus = 2;

// The message number of a gadget key's entry on the event stack: the event
// loop records it itself; no window ever receives such a message.
inline constexpr uint32_t kGadgetKeyEntry = WM_APP + 0x3F00;

// For a key pressed in a gadget of a window that asked: records its entry
// (key events), and true when Tab or Shift+Tab moved the focus, so that the
// key must go no further.  False, and nothing done, for any other message.
bool TakeGadgetKey(const MSG& message);

// Forgets what `window` asked for; run as it is destroyed.
void ForgetGadgetKeys(HWND window);

}  // namespace tk
