// The derivation off the window's thread: while it runs, the thread's
// windows get their messages (a derivation that waits for one of them
// ends), while input to them and a message to the thread itself wait for
// the loop after the derivation.
#include "app/ui/lock/derivation_worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

constexpr UINT kProbe = WM_APP + 1;
constexpr UINT kThreadNote = WM_APP + 2;

std::atomic<bool> g_probed{false};
std::atomic<bool> g_keyed{false};

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kProbe) g_probed = true;
  if (message == WM_KEYDOWN || message == WM_LBUTTONDOWN) g_keyed = true;
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND ProbeWindow() {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "DerivationWorkerProbe";
  RegisterClassA(&windowClass);
  return CreateWindowExA(0, "DerivationWorkerProbe", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                         windowClass.hInstance, nullptr);
}

TEST(DerivationWorker, TheWindowGetsItsMessagesAndItsInputOnlyOnceTheKeyIsMade) {
  const HWND window = ProbeWindow();
  ASSERT_NE(window, nullptr) << "CreateWindowExA failed, error " << GetLastError();
  g_probed = false;
  g_keyed = false;
  bool answered = false;
  DWORD worker = 0;
  pb::RunOffWindowThread([&] {
    worker = GetCurrentThreadId();
    // Input first, then the probe: the probe is dispatched only after the
    // input has been taken from the queue (and kept).
    PostMessageA(window, WM_KEYDOWN, VK_RETURN, 0);
    PostMessageA(window, WM_LBUTTONDOWN, 0, 0);
    PostMessageA(window, kProbe, 0, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!g_probed && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    answered = g_probed;
  });
  EXPECT_TRUE(answered) << "the window's thread dispatched nothing while the key was made";
  EXPECT_NE(worker, GetCurrentThreadId()) << "the derivation ran on the window's thread";
  EXPECT_FALSE(g_keyed) << "input reached the window in the middle of the derivation";
  // Afterwards the input is there, in its order, for the window's loop.
  MSG message{};
  ASSERT_NE(PeekMessageA(&message, window, 0, 0, PM_REMOVE), 0) << "the input was lost";
  EXPECT_EQ(message.message, static_cast<UINT>(WM_KEYDOWN));
  ASSERT_NE(PeekMessageA(&message, window, 0, 0, PM_REMOVE), 0) << "the click was lost";
  EXPECT_EQ(message.message, static_cast<UINT>(WM_LBUTTONDOWN));
  DestroyWindow(window);
}

// The probe is dispatched after the thread's message has been taken from
// the queue, so the derivation ends only once that message was seen.
TEST(DerivationWorker, AMessageToTheThreadWaitsForTheLoopAfterTheDerivation) {
  const HWND window = ProbeWindow();
  ASSERT_NE(window, nullptr) << "CreateWindowExA failed, error " << GetLastError();
  g_probed = false;
  const DWORD thread = GetCurrentThreadId();
  pb::RunOffWindowThread([&] {
    PostThreadMessageA(thread, kThreadNote, 7, 0);
    PostMessageA(window, kProbe, 0, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!g_probed && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  });
  ASSERT_TRUE(g_probed);
  MSG message{};
  ASSERT_NE(PeekMessageA(&message, nullptr, kThreadNote, kThreadNote, PM_REMOVE), 0)
      << "the thread's message was lost";
  EXPECT_EQ(message.wParam, 7u);
  DestroyWindow(window);
}

}  // namespace
