#pragma once
// The class list: the window classes the toolkit registers, one per opened
// window and named "CLASSCLASS_<n>", n counting every opening so that a name
// is never used twice.  A class cannot be unregistered while its window is
// still being destroyed, so the window's last message lists its class as
// gone and a later call unregisters it.

#include <string>
#include <string_view>

#include "toolkit/base/win.h"

namespace tk {

// The first part of every toolkit window class name.
inline constexpr std::string_view kToolkitClassPrefix = "CLASSCLASS_";

// The class name of the n-th window a process opens, "CLASSCLASS_<n>";
// throws std::bad_alloc without memory for it.
inline std::string ToolkitClassName(int n) {
  return std::string(kToolkitClassPrefix) + std::to_string(n);
}

// The name of the next window's class, "CLASSCLASS_<n>" with n one more
// than the last; throws std::bad_alloc without memory for it.
std::string NextWindowClassName();

// True for a window the toolkit opened in this process: its class is one of
// the "CLASSCLASS_" classes, which each serve that one window.
bool IsToolkitWindow(HWND handle);

// Lists the class of `window`, whose last message is running, as gone.
// Never throws: without memory to list it the class only stays registered,
// taking up a name.
void ListGoneClass(HWND window);

// Unregisters the listed classes; a class that still has a window (one made
// with the toolkit's class name by other code) stays listed and is tried
// again the next time.
void UnregisterGoneClasses();

// Unregisters the classes of the windows opened so far (those whose window
// still exists stay); run when the toolkit DLL, and with it the window
// procedure, is unloaded.
void UnregisterWindowClasses();

}  // namespace tk
