#pragma once
// The module the toolkit is linked into: the program itself, or the toolkit
// DLL when an application loads that.  Window classes are registered for it,
// so that the DLL's classes are its own and can go when it is unloaded.

#include "toolkit/base/win.h"

// The linker's name for the first byte of the image, its module handle.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace tk {

inline HINSTANCE ToolkitInstance() { return reinterpret_cast<HINSTANCE>(&__ImageBase); }

}  // namespace tk
