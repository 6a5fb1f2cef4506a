#include "app/ui/start/window_identity.h"

#include <vector>

namespace pb {

namespace {

std::string g_folder;

// The windows GiveProgramIdentity named, which a new title renames; a
// window gone since is skipped (and forgotten).
std::vector<HWND>& NamedWindows() {
  static std::vector<HWND> windows;
  return windows;
}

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

std::string ProgramTitle() {
  const std::string name = kProgramName;
  return g_folder.empty() ? name : name + " - " + g_folder;
}

void NameFolderInTitle(const std::string& folder) {
  g_folder = folder;
  const std::string title = ProgramTitle();
  std::vector<HWND>& windows = NamedWindows();
  std::erase_if(windows, [](HWND window) { return IsWindow(window) == FALSE; });
  for (const HWND window : windows) SetWindowTextA(window, title.c_str());
}

void GiveProgramIdentity(HWND window) {
  SetWindowTextA(window, ProgramTitle().c_str());
  std::vector<HWND>& windows = NamedWindows();
  std::erase_if(windows, [](HWND named) { return IsWindow(named) == FALSE; });
  windows.push_back(window);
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
