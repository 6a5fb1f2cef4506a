#include "toolkit/events/callbacks.h"

#include <array>

namespace {

// The active flag is 100 while a slot is set, as SETWINDOWCALLBACK sets it.
constexpr int32_t kActive = 100;

struct CallbackSlot {
  int32_t active = 0;
  TkCallback function = nullptr;
};

std::array<CallbackSlot, 2> g_slots{};
int32_t g_pageStep = 10;

bool IsSlot(int32_t slot) { return slot == tk::kHookSlot || slot == tk::kMessageCallbackSlot; }

}  // namespace

TK_API int32_t TK_CALL SETWINDOWCALLBACK(TkCallback function, int32_t slot) {
  if (IsSlot(slot)) {
    g_slots[static_cast<size_t>(slot)] = CallbackSlot{kActive, function};
  }
  return 1;
}

TK_API int32_t TK_CALL FREECALLBACK(int32_t slot) {
  if (IsSlot(slot)) {
    g_slots[static_cast<size_t>(slot)].active = 0;
  }
  return 1;
}

TK_API int32_t TK_CALL SETPAGESTEPSCROLLBAR(int32_t step) {
  g_pageStep = step;
  return step;
}

namespace tk {

TkCallback ActiveCallback(int32_t slot) {
  if (!IsSlot(slot)) {
    return nullptr;
  }
  const CallbackSlot& entry = g_slots[static_cast<size_t>(slot)];
  return entry.active != 0 ? entry.function : nullptr;
}

int32_t PageStep() { return g_pageStep; }

}  // namespace tk
