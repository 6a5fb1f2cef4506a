#pragma once
// The message filter: a look at each message WAITEVENT fetches before it is
// translated and dispatched, the place where an ordinary Win32 message loop
// handles dialog keys and accelerators.  The message callback sees a key
// only after the focused control has handled it and its character has been
// queued; a key the application takes for itself must not reach the control.

#include "toolkit/base/win.h"

namespace tk {

// True takes the message: it is neither translated nor dispatched (the
// message callback still sees it).  False lets it go on as usual.
using MessageFilter = bool (*)(const MSG& message);

// Makes `filter` the one filter of WAITEVENT; null removes it.  None at start.
void SetMessageFilter(MessageFilter filter);

// Whether the installed filter takes `message`; false without a filter.
bool FilterTakes(const MSG& message);

}  // namespace tk
