#include "app/ui/start/window_identity.h"

namespace pb {

namespace {

// The icon resource of PasswordBook.exe (app/resources/version.rc.in).
constexpr WORD kIconResource = 1;

// Loaded once per size and shared: the system keeps shared icons for the
// process's lifetime, so every editor opening uses the same two.
HICON ProgramIcon(int widthMetric, int heightMetric) {
  return static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kIconResource),
                                       IMAGE_ICON, GetSystemMetrics(widthMetric),
                                       GetSystemMetrics(heightMetric), LR_SHARED));
}

}  // namespace

void GiveProgramIdentity(HWND window) {
  SetWindowTextA(window, kProgramName);
  static const HICON bigIcon = ProgramIcon(SM_CXICON, SM_CYICON);
  static const HICON smallIcon = ProgramIcon(SM_CXSMICON, SM_CYSMICON);
  if (bigIcon != nullptr) {
    SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon));
  }
  if (smallIcon != nullptr) {
    SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
  }
}

}  // namespace pb
