#include "app/ui/start/single_instance.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace pb {

namespace {

// What the first copy shares with later ones: its main window, as the
// 32-bit value a window handle has in every process.
struct Shared {
  volatile LONG mainWindow;
};

// The first copy's view of its shared record, kept until the process ends
// (the system then closes it, and the folder is free again).
Shared* g_shared = nullptr;

// How long a later copy waits for the first one's window, which a copy
// that started a moment earlier may not have made yet.
constexpr auto kWindowDeadline = std::chrono::seconds(10);
constexpr DWORD kPollMs = 20;

// A name for the folder itself, not for one spelling of its path: the
// volume and the file index stay the same for a relative path, another
// case, a short name, a mapped drive or a link leading to it.
bool FolderName(std::string& name) {
  const HANDLE folder =
      CreateFileA("data", 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (folder == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION information{};
  const bool known = GetFileInformationByHandle(folder, &information) != 0;
  CloseHandle(folder);
  if (!known) return false;
  char text[64];
  std::snprintf(text, sizeof text, "Local\\PasswordBook.%08lX.%08lX%08lX",
                static_cast<unsigned long>(information.dwVolumeSerialNumber),
                static_cast<unsigned long>(information.nFileIndexHigh),
                static_cast<unsigned long>(information.nFileIndexLow));
  name = text;
  return true;
}

struct WindowSearch {
  DWORD process;
  HWND found;
};

// The first visible, enabled top-level window of the process in the
// z-order: the editor while it is open (it disables the main window).
BOOL CALLBACK FindUsableWindow(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<WindowSearch*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != search->process || IsWindowVisible(window) == FALSE ||
      IsWindowEnabled(window) == FALSE) {
    return TRUE;
  }
  search->found = window;
  return FALSE;
}

void BringForward(HWND mainWindow) {
  if (IsIconic(mainWindow) != FALSE) ShowWindow(mainWindow, SW_RESTORE);
  WindowSearch search{0, nullptr};
  GetWindowThreadProcessId(mainWindow, &search.process);
  EnumWindows(FindUsableWindow, reinterpret_cast<LPARAM>(&search));
  SetForegroundWindow(search.found != nullptr ? search.found : mainWindow);
}

// The first copy's main window once it has published it; 0 when it has
// not within the deadline.
HWND PublishedWindow(const Shared& shared) {
  const auto deadline = std::chrono::steady_clock::now() + kWindowDeadline;
  for (;;) {
    const auto value = static_cast<uintptr_t>(static_cast<ULONG>(shared.mainWindow));
    const HWND window = reinterpret_cast<HWND>(value);
    if (window != nullptr && IsWindow(window) != FALSE) return window;
    if (std::chrono::steady_clock::now() >= deadline) return nullptr;
    Sleep(kPollMs);
  }
}

}  // namespace

bool ClaimDataFolder() {
  std::string name;
  if (!FolderName(name)) return true;
  const HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                            sizeof(Shared), name.c_str());
  if (mapping == nullptr) return true;
  const bool first = GetLastError() != ERROR_ALREADY_EXISTS;
  auto* shared = static_cast<Shared*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(Shared)));
  if (first) {
    // Both handles are kept for the whole run: they are the claim.
    g_shared = shared;
    return true;
  }
  if (shared != nullptr) {
    if (const HWND window = PublishedWindow(*shared); window != nullptr) BringForward(window);
    UnmapViewOfFile(shared);
  }
  CloseHandle(mapping);
  return false;
}

void PublishMainWindow(HWND window) {
  if (g_shared == nullptr) return;
  const auto value = static_cast<LONG>(reinterpret_cast<uintptr_t>(window));
  InterlockedExchange(&g_shared->mainWindow, value);
}

}  // namespace pb
