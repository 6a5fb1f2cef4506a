// The entry point of PasswordBookToolkit.dll: what the toolkit does when an
// application loads and unloads it.  Its state needs nothing at load, as
// every table is made at its first use.

#include "toolkit/base/lasting.h"
#include "toolkit/base/win.h"
#include "toolkit/windows/window_classes.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
  // Unloaded by FreeLibrary (reserved is null), the toolkit unregisters its
  // window classes, whose window procedure goes with the image, and frees
  // its tables.  At process exit the system takes all of it back, so
  // nothing is done then.
  if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
    tk::UnregisterWindowClasses();
    tk::ReleaseLastingState();
  }
  return TRUE;
}
