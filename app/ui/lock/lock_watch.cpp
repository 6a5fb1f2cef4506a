#include "app/ui/lock/lock_watch.h"

#include <cstdlib>
#include <string>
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
// Posted to the main window: the lock has fallen due.
constexpr UINT kLockNowMessage = WM_APP + 20;

DWORD g_lastInput = 0;
// What locks the book; null until the watch starts.
void (*g_lock)() = nullptr;
// True while it runs: what it shows (where unsaved changes went, the
// unlock window) belongs to the lock itself.
bool g_locking = false;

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

// Sees every message any loop of the thread takes from the queue (the
// event loop, a message box's, the master-password window's, a drag's),
// so that input anywhere in the program counts.
LRESULT CALLBACK SeeTakenMessage(int code, WPARAM removal, LPARAM data) {
  if (code == HC_ACTION && IsInput(reinterpret_cast<const MSG*>(data)->message)) NoteInput();
  return CallNextHookEx(nullptr, code, removal, data);
}

// The button of a message box that answers it safely: Cancel where there
// is one, else No, else OK; 0 when it has none of them.
int SafeAnswer(HWND box) {
  for (const int answer : {IDCANCEL, IDNO, IDOK}) {
    const HWND button = GetDlgItem(box, answer);
    if (button != nullptr && IsWindowVisible(button) != FALSE) return answer;
  }
  return 0;
}

BOOL CALLBACK AnswerMessageBox(HWND window, LPARAM answered) {
  char name[8] = {};
  GetClassNameA(window, name, sizeof name);
  // Windows' dialog class, that of every message box the program shows.
  if (IsWindowVisible(window) == FALSE || std::string_view(name) != "#32770") return TRUE;
  const int answer = SafeAnswer(window);
  if (answer == 0) return TRUE;
  // As a click on the button: the box ends and its caller goes on with
  // that answer.
  PostMessageA(window, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(window, answer)));
  *reinterpret_cast<bool*>(answered) = true;
  return TRUE;
}

// Answers every open message box of the program with its safe answer;
// true when there was one.
bool AnswerMessageBoxes() {
  bool answered = false;
  EnumThreadWindows(GetCurrentThreadId(), &AnswerMessageBox, reinterpret_cast<LPARAM>(&answered));
  return answered;
}

// The lock has fallen due.  What waits for the user is cancelled first:
// the window setting a master password (also while none is set yet, so
// that a half-typed one does not stay on screen), and, as soon as there
// is something to lock or that window was open, every message box.  The
// code that opened them goes on with their safe answers; the request
// comes back once they have closed, and the book then locks.
void LockFallsDue() {
  if (g_locking) return;
  bool waiting = CancelSettingMasterPassword();
  if (waiting || HasLockKey()) waiting = AnswerMessageBoxes() || waiting;
  if (waiting) {
    PostMessageA(App().mainWindow, kLockNowMessage, 0, 0);
    return;
  }
  if (!HasLockKey() || g_lock == nullptr) return;
  g_locking = true;
  g_lock();
  g_locking = false;
}

// Looks at the time without input; a timer procedure, so that it runs in
// whichever loop of the thread takes the timer's message.
void CALLBACK CheckIdle(HWND, UINT, UINT_PTR, DWORD) {
  if (HasLockKey() && GetTickCount() - g_lastInput >= IdleLimit()) LockFallsDue();
}

// The system's own wtsapi32.dll, by its full path: never a DLL of that
// name from the working folder or the program's.
HMODULE LoadSessionLibrary() {
  char folder[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  const std::string path = std::string(folder, length) + "\\wtsapi32.dll";
  return LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

void RegisterSessionNotification(HWND window) {
  using Register = BOOL(WINAPI*)(HWND, DWORD);
  // Kept loaded for the rest of the run, like the registration.
  const HMODULE library = LoadSessionLibrary();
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
  // One hook for the thread, kept for the whole run.
  SetWindowsHookExA(WH_GETMESSAGE, &SeeTakenMessage, nullptr, GetCurrentThreadId());
  // A tenth of the limit, at most a second: the lock comes on time.
  const DWORD limit = IdleLimit();
  SetTimer(main, kIdleLockTimer, limit / 10 < 1000 ? (limit / 10 > 0 ? limit / 10 : 1) : 1000,
           &CheckIdle);
}

void NoteInput() { g_lastInput = GetTickCount(); }

bool WatchSession(HWND window, UINT message, WPARAM wParam, LPARAM) {
  if (window != App().mainWindow) return false;
  if (message == kSessionChange && wParam == kSessionLock) {
    PostMessageA(window, kLockNowMessage, 0, 0);
    return false;
  }
  if (message != kLockNowMessage) return false;
  LockFallsDue();
  return true;
}

}  // namespace pb
