#include "app/ui/controls/program_front.h"

#include "toolkit/base/win.h"

namespace pb {

bool ProgramHasTheFront() {
  DWORD process = 0;
  const HWND front = GetForegroundWindow();
  return front != nullptr && GetWindowThreadProcessId(front, &process) != 0 &&
         process == GetCurrentProcessId();
}

}  // namespace pb
