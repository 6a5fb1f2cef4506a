#pragma once
// The toolkit's event loop: turns recorded window messages into event codes.

#include <cstdint>

#include "toolkit/base/export.h"
#include "toolkit/base/win.h"

// Pumps the thread's messages until the event stack holds an entry, then pops
// the newest, sets the event values and yields its event code (0: no event).
// Blocks while nothing is recorded; a WM_QUIT does not end it.  With the
// stack empty and no window of the thread served by FBGUIWINPROC (none
// open, or the last one closed while it waited) it gives 0 at once, as no
// event can come.  A message the message filter takes is neither
// translated nor dispatched.
TK_API int32_t TK_CALL WAITEVENT();
// 0 at once when the thread's message queue is empty (pending entries stay);
// otherwise handles the waiting messages as WAITEVENT does until one is
// recorded and yields that entry's code, or 0 once they are all handled
// with nothing recorded.  Never waits for a message.
TK_API int32_t TK_CALL WINDOWEVENT();

namespace tk {

// The message WAITEVENT fetched or WINDOWEVENT peeked last.
MSG* SharedMessage();

}  // namespace tk
