// The event stack seen through WAITEVENT and WINDOWEVENT: newest first, a
// close request discards what is pending, nothing is recorded when full.

#include <gtest/gtest.h>

#include "toolkit/events/event_loop.h"
#include "toolkit/events/event_stack.h"
#include "toolkit/events/event_values.h"
#include "toolkit/events/tests/events_fixture.h"
#include "toolkit/testing/test_window.h"

namespace {

// Puts entries on the event stack by sending messages straight to a test window, then pops them
// and checks order, limit and values. A sent message is handled before SendMessageA returns, so
// its entry is there at once and the message queue stays out of play. Tests that need the queue
// post instead, which separates what WINDOWEVENT does with pending entries from what it does with
// queued messages. The EventTest fixture empties both before and after each test, so the counts
// start from zero.
constexpr int32_t kCodeClose = 2051;
constexpr int32_t kCodeUser = WM_USER;

class EventStackTest : public EventTest {
 protected:
  tktest::TestWindow window_;

  // The marker travels in wParam and comes back through EVENTWPARAM, which tells otherwise equal
  // entries apart.
  void SendUser(WPARAM marker) { SendMessageA(window_, WM_USER, marker, 0); }
};

TEST_F(EventStackTest, ComesOutNewestFirst) {
  for (WPARAM marker = 1; marker <= 3; ++marker) SendUser(marker);
  ASSERT_EQ(tk::StackTop(), 3);
  for (int32_t expected = 3; expected >= 1; --expected) {
    EXPECT_EQ(WAITEVENT(), kCodeUser);
    EXPECT_EQ(EVENTWPARAM(), expected) << "entries must come out last in, first out";
  }
  EXPECT_EQ(tk::StackTop(), 0);
}

TEST_F(EventStackTest, CloseDiscardsPendingEntries) {
  for (WPARAM marker = 1; marker <= 3; ++marker) SendUser(marker);
  EXPECT_EQ(SendMessageA(window_, WM_CLOSE, 0, 0), 0) << "WM_CLOSE yields 0";
  EXPECT_TRUE(IsWindow(window_)) << "the toolkit must not destroy a window on WM_CLOSE";
  ASSERT_EQ(tk::StackTop(), 1) << "WM_CLOSE must be the only pending entry";
  EXPECT_EQ(WAITEVENT(), kCodeClose);
  EXPECT_EQ(EVENTHWND(), tk::HandleValue(window_));
  EXPECT_EQ(tk::StackTop(), 0);
}

TEST_F(EventStackTest, EntriesAfterCloseComeOutFirst) {
  // Entry 1 is discarded by the close, which becomes the only entry; 2 then lands above it. The
  // pops therefore give 2, then the close, then nothing.
  SendUser(1);
  SendMessageA(window_, WM_CLOSE, 0, 0);
  SendUser(2);
  EXPECT_EQ(WAITEVENT(), kCodeUser);
  EXPECT_EQ(EVENTWPARAM(), 2);
  EXPECT_EQ(WAITEVENT(), kCodeClose);
  EXPECT_EQ(tk::StackTop(), 0) << "the entry before the close must be gone";
}

TEST_F(EventStackTest, FullStackRecordsNothingNotEvenClose) {
  // Markers count up to the limit, so the newest entry that fits carries kStackLimit itself. The
  // 99999 sent afterwards would show up in EVENTWPARAM if it had been recorded or had replaced the
  // top entry.
  for (int32_t marker = 1; marker <= tk::kStackLimit; ++marker) {
    SendUser(static_cast<WPARAM>(marker));
  }
  ASSERT_EQ(tk::StackTop(), tk::kStackLimit);
  SendUser(99999);
  EXPECT_EQ(SendMessageA(window_, WM_CLOSE, 0, 0), 0) << "a full stack must not change the handling";
  EXPECT_EQ(tk::StackTop(), tk::kStackLimit) << "nothing may be recorded at the limit";
  EXPECT_EQ(WAITEVENT(), kCodeUser) << "no 2051 may follow a close request at the limit";
  EXPECT_EQ(EVENTWPARAM(), tk::kStackLimit) << "the newest entry is the last one that fitted";
  // The pop above left kStackLimit - 1 entries, so this one fits and brings the stack back to the
  // limit.
  SendUser(5000);
  EXPECT_EQ(tk::StackTop(), tk::kStackLimit) << "one slot freed, one entry recorded";
}

TEST_F(EventStackTest, WindowEventWithEmptyQueueLeavesEntries) {
  SendUser(1);
  SendUser(2);
  // Returns 0 although two entries are pending: with no message queued, WINDOWEVENT does not pop.
  EXPECT_EQ(WINDOWEVENT(), 0);
  EXPECT_EQ(tk::StackTop(), 2) << "WINDOWEVENT only looks at the message queue";
}

TEST_F(EventStackTest, WindowEventClearsValuesEvenWhenQueueIsEmpty) {
  SendMessageA(window_, WM_MOUSEMOVE, 0, MAKELPARAM(12, 34));
  ASSERT_EQ(WAITEVENT(), 515);
  ASSERT_EQ(MOUSEX(), 12);
  EXPECT_EQ(WINDOWEVENT(), 0);
  EXPECT_EQ(MOUSEX(), 0);
  EXPECT_EQ(MOUSEY(), 0);
  EXPECT_EQ(EVENTHWND(), 0);
}

TEST_F(EventStackTest, WindowEventWithQueuedMessageFetchesIt) {
  // Posted rather than sent, so the stack is still empty and the message waits in the queue until
  // WINDOWEVENT fetches it.
  PostMessageA(window_, WM_USER, 7, 0);
  EXPECT_EQ(WINDOWEVENT(), kCodeUser);
  EXPECT_EQ(EVENTWPARAM(), 7);
}

TEST_F(EventStackTest, WindowEventWithQueueAndEntriesPopsWithoutFetching) {
  SendUser(1);
  // The queued message is what lets WINDOWEVENT go on to the stack at all; the test above with an
  // empty queue gets 0.
  PostMessageA(window_, WM_USER, 2, 0);
  EXPECT_EQ(WINDOWEVENT(), kCodeUser);
  EXPECT_EQ(EVENTWPARAM(), 1) << "a pending entry comes out before anything is fetched";
  MSG message;
  EXPECT_TRUE(PeekMessageA(&message, window_, WM_USER, WM_USER, PM_NOREMOVE))
      << "the posted message must stay queued";
}

TEST_F(EventStackTest, UnrecordedMessagesLeaveTheStackAlone) {
  SendMessageA(window_, WM_NULL, 0, 0);
  // WM_USER + 1 equals 1025, the code of a gadget event, yet a message with that number is not
  // recorded, while WM_USER itself is.
  SendMessageA(window_, WM_USER + 1, 0, 0);
  SendMessageA(window_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("title"));
  EXPECT_EQ(tk::StackTop(), 0);
}

}  // namespace
