#include "toolkit/windows/common_controls.h"

#include <commctrl.h>

namespace tk {

namespace {

using InitFunction = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);

// InitCommonControlsEx from comctl32.dll, which the first call loads; null
// when it cannot be loaded.
InitFunction InitEntry() {
  static const InitFunction entry = [] {
    const HMODULE library = LoadLibraryA("comctl32.dll");
    if (library == nullptr) return InitFunction{nullptr};
    return reinterpret_cast<InitFunction>(
        reinterpret_cast<void*>(GetProcAddress(library, "InitCommonControlsEx")));
  }();
  return entry;
}

}  // namespace

bool LoadControlClasses(DWORD classes) {
  if (classes == ICC_STANDARD_CLASSES) return true;
  const InitFunction init = InitEntry();
  if (init == nullptr) return false;
  const INITCOMMONCONTROLSEX request{sizeof(request), classes};
  return init(&request) != FALSE;
}

bool CommonControlsLoaded() { return GetModuleHandleA("comctl32.dll") != nullptr; }

}  // namespace tk
