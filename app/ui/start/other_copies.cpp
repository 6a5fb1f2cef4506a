#include "app/ui/start/other_copies.h"

#include <vector>

#include "app/ui/start/window_identity.h"
#include "toolkit/windows/window_subclass.h"

namespace pb {

namespace {

// The property that marks a copy's main window, readable by every process.
constexpr const char* kCopyMark = "PasswordBook.Copy";

HWND g_mainWindow = nullptr;

// Posted to the copies' main windows when a copy joins or leaves.
UINT CopiesChangedMessage() {
  static const UINT message = RegisterWindowMessageA("PasswordBook.CopiesChanged");
  return message;
}

BOOL CALLBACK AddMarked(HWND window, LPARAM data) {
  if (GetPropA(window, kCopyMark) != nullptr) {
    reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
  }
  return TRUE;
}

// The main windows of the other copies now running.
std::vector<HWND> OtherCopies() {
  std::vector<HWND> marked;
  EnumWindows(AddMarked, reinterpret_cast<LPARAM>(&marked));
  std::erase_if(marked, [](HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process == GetCurrentProcessId();
  });
  return marked;
}

std::string FolderOfThisCopy() {
  std::wstring path(32768, L'\0');
  const DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(path.size()), path.data());
  path.resize(length < path.size() ? length : 0);
  return FolderTitleName(path);
}

void FollowOtherCopies() { NameFolderInTitle(OtherCopies().empty() ? "" : FolderOfThisCopy()); }

void TellOtherCopies() {
  for (const HWND window : OtherCopies()) PostMessageA(window, CopiesChangedMessage(), 0, 0);
}

struct Following {};

// A copy that ends by the program's own way tells the others; one that
// was ended from outside leaves its mark with its window, and the others
// see it gone when they are next activated.
LRESULT MainWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Following&) {
  if (message == CopiesChangedMessage() || (message == WM_ACTIVATEAPP && wParam != FALSE)) {
    FollowOtherCopies();
  }
  return tk::CallNextProcedure(window, message, wParam, lParam);
}

using FollowingCopies = tk::Subclass<Following, &MainWindowProcedure>;

}  // namespace

std::string FolderTitleName(const std::wstring& path) {
  std::wstring folder = path;
  while (folder.size() > 1 && (folder.back() == L'\\' || folder.back() == L'/')) folder.pop_back();
  const std::size_t slash = folder.find_last_of(L"\\/");
  if (slash != std::wstring::npos && slash + 1 < folder.size()) folder.erase(0, slash + 1);
  if (folder.empty()) return {};
  const int bytes = WideCharToMultiByte(CP_ACP, 0, folder.c_str(), static_cast<int>(folder.size()),
                                        nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(bytes > 0 ? bytes : 0), '\0');
  WideCharToMultiByte(CP_ACP, 0, folder.c_str(), static_cast<int>(folder.size()), narrow.data(),
                      bytes, nullptr, nullptr);
  return narrow;
}

void CascadeFromOtherCopies(HWND window) {
  const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYSIZEFRAME);
  RECT place{};
  if (step <= 0 || GetWindowRect(window, &place) == FALSE) return;
  RECT screen{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &screen, 0);
  const std::vector<HWND> others = OtherCopies();
  const auto taken = [&](const RECT& at) {
    for (const HWND other : others) {
      RECT rect{};
      if (GetWindowRect(other, &rect) != FALSE && rect.left == at.left && rect.top == at.top) {
        return true;
      }
    }
    return false;
  };
  // Each step tried at most once per other copy: the windows can take no
  // more places than there are copies.
  for (std::size_t tried = 0; tried < others.size() && taken(place); ++tried) {
    RECT next = place;
    OffsetRect(&next, step, step);
    if (next.right > screen.right || next.bottom > screen.bottom) break;
    place = next;
  }
  SetWindowPos(window, nullptr, place.left, place.top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void JoinOtherCopies(HWND window) {
  if (window == nullptr) return;
  g_mainWindow = window;
  SetPropA(window, kCopyMark, reinterpret_cast<HANDLE>(1));
  FollowingCopies::Add(window, Following{}, tk::MessageText::kAsTheWindow);
  FollowOtherCopies();
  TellOtherCopies();
}

void LeaveOtherCopies() {
  if (g_mainWindow == nullptr) return;
  RemovePropA(g_mainWindow, kCopyMark);
  g_mainWindow = nullptr;
  TellOtherCopies();
}

}  // namespace pb
