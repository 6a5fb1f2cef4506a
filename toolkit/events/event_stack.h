#pragma once
// The event stack: a fixed last-in-first-out store of the window messages
// that toolkit windows recorded and WAITEVENT has not taken yet.

#include <cstdint>

#include "toolkit/base/win.h"

namespace tk {

// One recorded message, its values stored as received.
struct StackEntry {
  HWND window;
  uint32_t message;
  uint32_t wParam;
  int32_t lParam;
};

// Entries live in slots 1 to kStackLimit; slot 0 is never used.
inline constexpr int32_t kStackLimit = 4096;

// True for the 32 messages the window procedure records.
bool IsRecordedMessage(UINT message);

// Records a message when it is one of the 32 and the stack is not full.
// WM_CLOSE discards every pending entry and becomes the only one.
void RecordMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Records an entry the event loop makes itself (not a message a window
// received); nothing when the stack is full.
void RecordEntry(const StackEntry& entry);

// Number of pending entries (the top index); 0 when empty.
int32_t StackTop();

// Takes the newest entry; the stack must not be empty.
StackEntry PopEntry();

}  // namespace tk
