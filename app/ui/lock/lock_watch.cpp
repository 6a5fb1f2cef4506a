#include "app/ui/lock/lock_watch.h"

#include <cstdlib>
#include <string_view>

#include "app/book/locked_file.h"
#include "app/ui/controls/app_state.h"
#include "app/ui/lock/master_password_window.h"

namespace pb {

namespace {

// WM_WTSSESSION_CHANGE and its session-lock code, and the registration
// flag, from wtsapi32.h, which the program does not link against.
constexpr UINT kSessionChange = 0x02B1;
constexpr WPARAM kSessionLock = 0x7;
constexpr DWORD kNotifyForThisSession = 0;
// Posted by the hook to the main window: lock the book now.
constexpr UINT kLockNowMessage = WM_APP + 20;

DWORD g_lastInput = 0;
// What locks the book; null until the watch starts.
void (*g_lock)() = nullptr;

DWORD IdleLimit() {
  // Only for tests: a shorter time, in milliseconds.
  if (const char* value = std::getenv("PB_LOCK_IDLE_MS"); value != nullptr) {
    const unsigned long milliseconds = std::strtoul(value, nullptr, 10);
    if (milliseconds > 0) return static_cast<DWORD>(milliseconds);
  }
  return kIdleLockMs;
}

bool IsInput(UINT message) {
  return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
         (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK);
}

BOOL CALLBACK FindMessageBox(HWND window, LPARAM found) {
  char name[8] = {};
  GetClassNameA(window, name, sizeof name);
  // Windows' dialog class, that of every message box.
  if (IsWindowVisible(window) != FALSE && std::string_view(name) == "#32770") {
    *reinterpret_cast<bool*>(found) = true;
    return FALSE;
  }
  return TRUE;
}

// Whether one of the program's message boxes is open: its question or
// report waits for an answer, and a lock in its loop would pull the book
// away from under the code that asked.
bool MessageBoxOpen() {
  bool found = false;
  EnumThreadWindows(GetCurrentThreadId(), &FindMessageBox, reinterpret_cast<LPARAM>(&found));
  return found;
}

// Looks at the time without input; a timer procedure, so that it runs in
// whichever loop of the thread takes the timer's message.
void CALLBACK CheckIdle(HWND, UINT, UINT_PTR, DWORD) {
  // Never inside the master-password window's own loop (unlocking,
  // setting or changing the password is input enough), nor a message box's.
  if (!HasLockKey() || MasterPasswordWindow() != nullptr || MessageBoxOpen()) return;
  if (GetTickCount() - g_lastInput >= IdleLimit()) g_lock();
}

void RegisterSessionNotification(HWND window) {
  using Register = BOOL(WINAPI*)(HWND, DWORD);
  // Kept loaded for the rest of the run, like the registration.
  const HMODULE library = LoadLibraryA("wtsapi32.dll");
  if (library == nullptr) return;
  const auto reg = reinterpret_cast<Register>(
      reinterpret_cast<void*>(GetProcAddress(library, "WTSRegisterSessionNotification")));
  if (reg != nullptr) reg(window, kNotifyForThisSession);
}

}  // namespace

void WatchForLock(void (*lock)()) {
  NoteInput();
  if (g_lock != nullptr) return;
  g_lock = lock;
  const HWND main = App().mainWindow;
  RegisterSessionNotification(main);
  // A tenth of the limit, at most a second: the lock comes on time.
  const DWORD limit = IdleLimit();
  SetTimer(main, kIdleLockTimer, limit / 10 < 1000 ? (limit / 10 > 0 ? limit / 10 : 1) : 1000,
           &CheckIdle);
}

void NoteInput() { g_lastInput = GetTickCount(); }

bool WatchInput(const MSG& message) {
  if (IsInput(message.message)) NoteInput();
  if (message.message == kLockNowMessage && message.hwnd == App().mainWindow && g_lock != nullptr) {
    g_lock();
  }
  return false;
}

LRESULT WatchSession(HWND window, UINT message, WPARAM wParam, LPARAM) {
  if (message == kSessionChange && wParam == kSessionLock && window == App().mainWindow) {
    PostMessageA(window, kLockNowMessage, 0, 0);
  }
  return 0;
}

}  // namespace pb
