#include "app/ui/lock/derivation_worker.h"

#include <system_error>
#include <thread>
#include <vector>

#include "app/book/lock/lock_crypto.h"
#include "app/ui/lock/master_password_window.h"

namespace pb {

namespace {

// An event this code created and must close on every path.
class Event {
 public:
  Event() : handle_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
  ~Event() {
    if (handle_ != nullptr) CloseHandle(handle_);
  }
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

// Whether `message` is of the user's input: a key, or the mouse in or
// around a window (also when a program posted it).
bool IsInputMessage(UINT message) {
  return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
         (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK);
}

// What wakes the wait and what it takes from the queue: paint, timers,
// posted and sent messages; never the user's input, which stays queued.
constexpr DWORD kWakeFor = QS_PAINT | QS_TIMER | QS_HOTKEY | QS_POSTMESSAGE | QS_SENDMESSAGE;
constexpr UINT kTaken = PM_REMOVE | PM_QS_PAINT | PM_QS_POSTMESSAGE | PM_QS_SENDMESSAGE;

// Dispatches what waits for the thread but input; posted input and
// messages to the thread itself (WM_QUIT among them) are kept in `kept`
// for the caller to post again once the key is made.
void DispatchWaiting(std::vector<MSG>& kept) {
  MSG message{};
  while (PeekMessageA(&message, nullptr, 0, 0, kTaken) != 0) {
    if (message.hwnd == nullptr || IsInputMessage(message.message)) {
      kept.push_back(message);
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

// Posts `kept` again, in its order, for the loop after the derivation.
void PostAgain(const std::vector<MSG>& kept) {
  for (const MSG& message : kept) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
    } else if (message.hwnd == nullptr) {
      PostThreadMessageA(GetCurrentThreadId(), message.message, message.wParam, message.lParam);
    } else {
      PostMessageA(message.hwnd, message.message, message.wParam, message.lParam);
    }
  }
}

}  // namespace

void RunOffWindowThread(const std::function<void()>& derive) {
  const Event done;
  if (done.get() == nullptr) {
    derive();
    return;
  }
  std::thread worker;
  try {
    worker = std::thread([&derive, &done] {
      derive();
      SetEvent(done.get());
    });
  } catch (const std::system_error&) {
    // No thread to be had: the window waits, but the key is still made.
    derive();
    return;
  }
  const ULONGLONG start = GetTickCount64();
  bool told = false;
  std::vector<MSG> kept;
  for (;;) {
    const ULONGLONG spent = GetTickCount64() - start;
    const DWORD wait =
        told ? INFINITE : (spent >= kDerivingWordMs ? 0 : static_cast<DWORD>(kDerivingWordMs - spent));
    const HANDLE event = done.get();
    const DWORD woke = MsgWaitForMultipleObjects(1, &event, FALSE, wait, kWakeFor);
    if (woke == WAIT_OBJECT_0) break;
    if (woke == WAIT_FAILED) {
      WaitForSingleObject(event, INFINITE);
      break;
    }
    if (woke == WAIT_TIMEOUT) {
      // Said once, on the master-password window if it is open.
      told = true;
      SayOnMasterPasswordWindow(kDerivingKey);
      continue;
    }
    DispatchWaiting(kept);
  }
  worker.join();
  PostAgain(kept);
}

void RunDerivationsOffWindowThread() { SetDerivationRunner(&RunOffWindowThread); }

}  // namespace pb
