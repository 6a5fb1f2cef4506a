#pragma once
// One copy of the program per data folder.  Each copy rewrites the whole
// record file on every change, so two copies on one folder would each
// throw away what the other saved.

#include "toolkit/base/win.h"

namespace pb {

// Claims the data\ folder under the working directory for this process,
// for as long as it runs.  False when another copy holds it already: that
// copy's window has then been brought to the front (restored when it was
// minimised).  A claim that cannot be made at all (no name for the folder,
// no shared memory) lets the program run, as it would without the rule.
bool ClaimDataFolder();

// Tells later copies which window to bring forward.  Called once the main
// window exists.
void PublishMainWindow(HWND window);

}  // namespace pb
