// The two callback slots: the hook sees every message of a toolkit window
// first; the message callback sees every fetched message once.

#include <gtest/gtest.h>

#include "toolkit/events/callbacks.h"
#include "toolkit/events/event_loop.h"
#include "toolkit/events/event_values.h"
#include "toolkit/events/tests/events_fixture.h"
#include "toolkit/testing/message_sequence.h"
#include "toolkit/testing/test_window.h"

namespace {

using tktest::MessageRow;

tktest::MessageLog g_fetched;
tktest::MessageLog g_hooked;
UINT g_swallowed = 0;

LRESULT TK_CALL RecordFetched(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  g_fetched.Add(window, message, wParam, lParam);
  return 12345;  // ignored by WAITEVENT
}

// Sees every message first; swallows the one in g_swallowed.
LRESULT TK_CALL Hook(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  g_hooked.Add(window, message, wParam, lParam);
  return message == g_swallowed ? 77 : 0;
}

class CallbackTest : public EventTest {
 protected:
  void SetUp() override {
    EventTest::SetUp();
    g_fetched.Clear();
    g_hooked.Clear();
    g_swallowed = 0;
  }
  tktest::TestWindow window_;
};

TEST_F(CallbackTest, MessageCallbackSeesEveryFetchedMessageOnceInOrder) {
  SETWINDOWCALLBACK(&RecordFetched, 1);
  const DWORD thread = GetCurrentThreadId();
  ASSERT_TRUE(PostThreadMessageA(thread, WM_APP + 1, 1, 2)) << "thread message with no window";
  ASSERT_TRUE(PostMessageA(window_, WM_APP + 2, 3, 4)) << "message the window does not record";
  // Posted as an ordinary message so it sits in order; it must not end WAITEVENT.
  ASSERT_TRUE(PostThreadMessageA(thread, WM_QUIT, 5, 0));
  ASSERT_TRUE(PostMessageA(window_, WM_USER, 6, 7)) << "recorded: ends the pump";
  ASSERT_TRUE(PostMessageA(window_, WM_USER, 8, 9)) << "stays queued: nothing is fetched while entries wait";

  EXPECT_EQ(WAITEVENT(), WM_USER);
  EXPECT_EQ(EVENTWPARAM(), 6);
  const MessageRow expected[] = {
      {WM_APP + 1, 1, 2, tktest::kAnyWindow},
      {WM_APP + 2, 3, 4, tktest::kExact, window_},
      {WM_QUIT, 5, 0, tktest::kAnyWindow},
      {WM_USER, 6, 7, tktest::kExact, window_},
  };
  EXPECT_TRUE(tktest::OkSequence(g_fetched.Rows(), expected));
  for (const MessageRow& row : g_fetched.Rows()) {
    if (row.message != WM_APP + 2 && row.message != WM_USER) {
      EXPECT_EQ(row.window, nullptr) << "thread messages reach the callback with no window";
    }
  }
  g_fetched.Clear();
  EXPECT_EQ(WAITEVENT(), WM_USER);
  const MessageRow second[] = {{WM_USER, 8, 9, tktest::kExact, window_}};
  EXPECT_TRUE(tktest::OkSequence(g_fetched.Rows(), second));
}

TEST_F(CallbackTest, SharedMessageHoldsTheLastFetchedMessage) {
  PostMessageA(window_, WM_USER, 31, 32);
  EXPECT_EQ(WAITEVENT(), WM_USER);
  const MSG* fetched = tk::SharedMessage();
  EXPECT_EQ(fetched->hwnd, window_.get());
  EXPECT_EQ(fetched->message, static_cast<UINT>(WM_USER));
  EXPECT_EQ(fetched->wParam, 31u);
  EXPECT_NE(fetched->time, 0u) << "the fetch time stays available";
  // With an entry pending, WINDOWEVENT's peek is the last look at the queue.
  SendMessageA(window_, WM_USER, 1, 0);
  PostMessageA(window_, WM_APP + 3, 0, 0);
  EXPECT_EQ(WINDOWEVENT(), WM_USER);
  EXPECT_EQ(fetched->message, static_cast<UINT>(WM_APP + 3)) << "WINDOWEVENT peeks into the same record";
}

TEST_F(CallbackTest, MessageCallbackDoesNotSeeSentMessages) {
  SETWINDOWCALLBACK(&RecordFetched, 1);
  SendMessageA(window_, WM_USER, 1, 0);
  EXPECT_EQ(WAITEVENT(), WM_USER);
  EXPECT_TRUE(g_fetched.Rows().empty()) << "a pending entry is popped without fetching";
}

TEST_F(CallbackTest, FreedMessageCallbackIsSkipped) {
  SETWINDOWCALLBACK(&RecordFetched, 1);
  FREECALLBACK(1);
  PostMessageA(window_, WM_USER, 1, 0);
  EXPECT_EQ(WAITEVENT(), WM_USER);
  EXPECT_TRUE(g_fetched.Rows().empty());
}

TEST_F(CallbackTest, HookReturningNonZeroSuppressesRecordingAndHandling) {
  SETWINDOWCALLBACK(&Hook, 0);
  g_swallowed = WM_CLOSE;
  SendMessageA(window_, WM_USER, 1, 0);
  EXPECT_EQ(SendMessageA(window_, WM_CLOSE, 0, 0), 77) << "the hook's result is the procedure's";
  EXPECT_EQ(tk::StackTop(), 1) << "a swallowed WM_CLOSE must neither be recorded nor discard entries";
  EXPECT_EQ(WAITEVENT(), WM_USER) << "no 2051 may follow";
  const MessageRow expected[] = {{WM_USER, 1, 0, tktest::kExact, window_},
                                 {WM_CLOSE, 0, 0, tktest::kExact, window_}};
  EXPECT_TRUE(tktest::OkSequence(g_hooked.Rows(), expected));
}

TEST_F(CallbackTest, HookReturningZeroLetsTheProcedureGoOn) {
  SETWINDOWCALLBACK(&Hook, 0);
  EXPECT_EQ(SendMessageA(window_, WM_CLOSE, 0, 0), 0);
  EXPECT_EQ(WAITEVENT(), 2051);
}

TEST_F(CallbackTest, HookSwallowingColourRequestSkipsTheColourAnswer) {
  SETWINDOWCALLBACK(&Hook, 0);
  g_swallowed = WM_CTLCOLOREDIT;
  EXPECT_EQ(SendMessageA(window_, WM_CTLCOLOREDIT, 0, 0), 77);
}

TEST_F(CallbackTest, FreedHookIsSkipped) {
  SETWINDOWCALLBACK(&Hook, 0);
  FREECALLBACK(0);
  g_swallowed = WM_CLOSE;
  EXPECT_EQ(SendMessageA(window_, WM_CLOSE, 0, 0), 0);
  EXPECT_TRUE(g_hooked.Rows().empty());
  EXPECT_EQ(WAITEVENT(), 2051);
}

TEST_F(CallbackTest, OtherSlotNumbersChangeNothingAndYieldOne) {
  EXPECT_EQ(SETWINDOWCALLBACK(&Hook, 2), 1);
  EXPECT_EQ(SETWINDOWCALLBACK(&Hook, -1), 1);
  EXPECT_EQ(FREECALLBACK(7), 1);
  EXPECT_EQ(tk::ActiveCallback(0), nullptr);
  EXPECT_EQ(tk::ActiveCallback(1), nullptr);
  EXPECT_EQ(SETWINDOWCALLBACK(&Hook, 0), 1);
  EXPECT_EQ(tk::ActiveCallback(0), &Hook);
  EXPECT_EQ(FREECALLBACK(0), 1);
  EXPECT_EQ(tk::ActiveCallback(0), nullptr);
}

TEST_F(CallbackTest, PageStepSetterYieldsItsArgument) {
  EXPECT_EQ(SETPAGESTEPSCROLLBAR(25), 25);
  EXPECT_EQ(tk::PageStep(), 25);
  EXPECT_EQ(SETPAGESTEPSCROLLBAR(-3), -3);
}

}  // namespace
