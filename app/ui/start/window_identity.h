#pragma once
// How the taskbar and Alt+Tab show the program's windows: by its name (and
// its data folder's while another copy runs, other_copies.h) and with its
// icon.

#include <string>

#include "toolkit/base/win.h"

namespace pb {

// The program's name as every window of it is called.
inline constexpr const char* kProgramName = "Password Book";

// Names `window` by ProgramTitle() and gives it the executable's icon,
// large and small.  The frameless windows draw no title, so the text shows
// only in the taskbar and in Alt+Tab.  Without the icon resource, the
// system's default icon stays.
void GiveProgramIdentity(HWND window);

// What the program's windows are called: "Password Book", or with a
// folder named "Password Book - <folder>".
std::string ProgramTitle();

// Names `folder` in the title of every window GiveProgramIdentity named
// and of every one it names from now on; "" names none again.
void NameFolderInTitle(const std::string& folder);

}  // namespace pb
