#pragma once
// The translation of one popped stack entry into an event code.

#include <cstdint>

#include "toolkit/events/event_stack.h"

namespace tk {

// Sets the event values the entry's message names and yields its event code
// (0 for an entry that makes no event).  The caller has already cleared the
// window, number and mouse values.
int32_t TranslateEntry(const StackEntry& entry);

}  // namespace tk
