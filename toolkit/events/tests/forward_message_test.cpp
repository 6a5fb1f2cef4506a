// Message 1029 brings the window to the front and sends it the message its
// lParam names, with its wParam and an lParam of -1.  Touches the
// foreground window, so it runs with the desktop to itself.

#include <gtest/gtest.h>

#include "toolkit/events/event_loop.h"
#include "toolkit/events/event_values.h"
#include "toolkit/events/window_procedure.h"
#include "toolkit/events/tests/events_fixture.h"
#include "toolkit/testing/message_spy.h"
#include "toolkit/testing/pump.h"
#include "toolkit/testing/test_window.h"

namespace {

using tktest::MessageRow;

constexpr UINT kForward = tk::kForwardMessage;

class ForwardMessageTest : public EventTest {
 protected:
  void SetUp() override {
    EventTest::SetUp();
    ShowWindow(other_, SW_SHOW);
    SetForegroundWindow(other_);
    ASSERT_TRUE(tktest::PumpUntil([&] { return GetForegroundWindow() == other_; }))
        << "the other window must be in front before the test";
    ShowWindow(window_, SW_SHOWNOACTIVATE);
    tktest::Settle();
  }
  tktest::TestWindow other_;
  tktest::TestWindow window_;
};

TEST_F(ForwardMessageTest, ButtonDownReportsWParamAsEventNumber) {
  tktest::MessageSpy spy(window_, tktest::OnlyMessages({kForward, WM_LBUTTONDOWN}));
  SendMessageA(window_, kForward, 7, WM_LBUTTONDOWN);
  EXPECT_EQ(GetForegroundWindow(), window_.get()) << "1029 must bring the window to the foreground";
  const MessageRow expected[] = {{kForward, 7, WM_LBUTTONDOWN}, {WM_LBUTTONDOWN, 7, -1}};
  EXPECT_TRUE(tktest::OkSequence(spy.Rows(), expected));

  // Activation recorded its own entries before the press; the press is newest.
  EXPECT_EQ(WAITEVENT(), 513);
  EXPECT_EQ(EVENTNUMBER(), 7);
  EXPECT_EQ(MOUSEX(), 65535);
  EXPECT_EQ(MOUSEY(), 65535);
  EXPECT_EQ(EVENTHWND(), tk::HandleValue(window_));
}

TEST_F(ForwardMessageTest, ForwardedMessageIsAnyMessage) {
  SendMessageA(window_, kForward, 0x42, WM_KEYDOWN);
  EXPECT_EQ(WAITEVENT(), 257);
  EXPECT_EQ(EVENTKEY(), 0x42);
  EXPECT_EQ(EVENTLPARAM(), -1);
}

}  // namespace
