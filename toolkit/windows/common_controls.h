#pragma once
// The common controls library (comctl32.dll), loaded the first time a
// control of its own is wanted rather than at process start: under Wine
// it costs a megabyte and its class registrations at every start-up.

#include "toolkit/base/win.h"

namespace tk {

// Registers the common control classes of `classes` (ICC_ flags) with
// InitCommonControlsEx, loading comctl32.dll on the first such call and
// keeping it.  ICC_STANDARD_CLASSES alone loads nothing and yields true:
// edit, list box, static and button are user32's own classes, and where a
// manifest asks for common controls 6 user32 loads comctl32 for them
// itself.  False when the library or the registration fails.
bool LoadControlClasses(DWORD classes);

// True once comctl32.dll is loaded in this process, by whichever code.
bool CommonControlsLoaded();

}  // namespace tk
