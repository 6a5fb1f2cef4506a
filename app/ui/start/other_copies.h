#pragma once
// Copies of the program on other data folders, told apart as Windows users
// expect: a copy started while another runs opens its window offset from
// the other's (as Windows cascades new windows), and while more than one
// copy runs every copy's windows name its folder in their title
// ("Password Book - Work"); a copy left alone is "Password Book" again.

#include <string>

#include "toolkit/base/win.h"

namespace pb {

// The name a title gives the folder at `path`, the one that holds data\:
// its last name ("Work" for C:\Users\me\Work), or the path of a drive's
// root without its backslash ("D:").
std::string FolderTitleName(const std::wstring& path);

// Moves `window` (this copy's main window, placed but not shown yet) down
// and to the right by the system's cascade step while another copy's main
// window has its top-left corner there, as long as it stays on the screen.
void CascadeFromOtherCopies(HWND window);

// Marks `window` as this copy's main window for the other copies, names
// the working directory's folder in this copy's titles while another copy
// runs, and tells the other copies to do the same.  From now on the window
// follows the copies that start and end.
void JoinOtherCopies(HWND window);

// Takes this copy's mark away and tells the other copies, as the program
// ends.
void LeaveOtherCopies();

}  // namespace pb
