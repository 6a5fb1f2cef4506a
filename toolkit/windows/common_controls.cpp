#include "toolkit/windows/common_controls.h"

#include "toolkit/base/win.h"

#include <commctrl.h>

namespace {

bool LoadCommonControls() {
  InitCommonControls();
  return true;
}

// A static initialiser: runs at start-up in any program that links this
// file, which the whole-archive link of the toolkit guarantees.
const bool g_loaded = LoadCommonControls();

}  // namespace

namespace tk {

bool CommonControlsLoadedAtStart() { return g_loaded; }

}  // namespace tk
