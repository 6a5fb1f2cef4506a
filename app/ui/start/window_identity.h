#pragma once
// How the taskbar and Alt+Tab show the program's windows: by its name and
// with its icon.

#include "toolkit/base/win.h"

namespace pb {

// The program's name as every window of it is called.
inline constexpr const char* kProgramName = "Password Book";

// Names `window` "Password Book" and gives it the executable's icon, large
// and small.  The frameless windows draw no title, so the text shows only
// in the taskbar and in Alt+Tab.  Without the icon resource, the system's
// default icon stays.
void GiveProgramIdentity(HWND window);

}  // namespace pb
