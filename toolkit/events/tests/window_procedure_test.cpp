// What the window procedure does besides recording: size values and the
// status bar's relayout, size limits left to default processing.

#include <gtest/gtest.h>

#include "toolkit/events/bounds.h"
#include "toolkit/events/event_loop.h"
#include "toolkit/events/event_values.h"
#include "toolkit/events/tests/events_fixture.h"
#include "toolkit/testing/message_spy.h"
#include "toolkit/testing/test_window.h"
#include "toolkit/windows/gadget_lifetime.h"
#include "toolkit/windows/gadget_registry.h"
#include "toolkit/windows/status_bar.h"
#include "toolkit/windows/status_bar_records.h"
#include "toolkit/windows/top_window.h"

namespace {

using tktest::MessageRow;

class WindowProcedureTest : public EventTest {
 protected:
  tktest::TestWindow window_;
};

TEST_F(WindowProcedureTest, OpenedWindowHasEntriesBeforeTheFirstWait) {
  HWND opened = OpenWindow("opened", 0, 0, 200, 100, WS_OVERLAPPEDWINDOW, 0);
  ASSERT_NE(opened, nullptr);
  ShowWindow(opened, SW_SHOWNOACTIVATE);
  ASSERT_GT(tk::StackTop(), 0) << "creating and showing a toolkit window records entries";
  const int32_t before = tk::StackTop();
  WAITEVENT();
  EXPECT_EQ(tk::StackTop(), before - 1) << "the first WAITEVENT pops without fetching";
  Close_Window(opened);
}

TEST_F(WindowProcedureTest, SizeSetsSizeValuesAtOnceZeroExtended) {
  SendMessageA(window_, WM_SIZE, SIZE_RESTORED, MAKELPARAM(0xFFFF, 0x8000));
  EXPECT_EQ(SIZEX(), 65535);
  EXPECT_EQ(SIZEY(), 32768);
  SendMessageA(window_, WM_SIZE, SIZE_RESTORED, MAKELPARAM(640, 480));
  EXPECT_EQ(SIZEX(), 640);
  EXPECT_EQ(SIZEY(), 480);
  EXPECT_EQ(WAITEVENT(), 2050);
  EXPECT_EQ(SIZEX(), 640) << "WAITEVENT does not touch the size values";
}

TEST_F(WindowProcedureTest, RealResizeReportsTheClientSize) {
  SetWindowPos(window_, nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT client{};
  GetClientRect(window_, &client);
  EXPECT_EQ(SIZEX(), client.right);
  EXPECT_EQ(SIZEY(), client.bottom);
}

TEST_F(WindowProcedureTest, SizeMakesTheStatusBarFitItself) {
  UseGadgetList(window_);
  HWND statusBar = STATUSBARGADGET(880, "ready", 0, 0);
  ASSERT_NE(statusBar, nullptr);
  ASSERT_EQ(tk::StatusBarOfWindow(window_), statusBar);
  tktest::MessageSpy spy(statusBar, tktest::OnlyMessages({WM_SIZE}));
  SendMessageA(window_, WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200));
  const MessageRow expected[] = {{WM_SIZE, SIZE_RESTORED, 0}};
  EXPECT_TRUE(tktest::OkSequence(spy.Rows(), expected));
  FREEGADGET(880);
}

TEST_F(WindowProcedureTest, SizeWithoutStatusBarSendsNothing) {
  tktest::TestWindow other;
  EXPECT_EQ(tk::StatusBarOfWindow(other), nullptr);
  SendMessageA(other, WM_SIZE, SIZE_RESTORED, MAKELPARAM(1, 2));
  EXPECT_EQ(SIZEX(), 1);
}

TEST_F(WindowProcedureTest, MinMaxInfoGetsDefaultProcessingWhileBoundsAreOff) {
  GETBOUNDSFLAG(0);
  WINDOWBOUNDS(window_, 200, 150, 800, 600);
  GETBOUNDSFLAG(0);
  MINMAXINFO info{};
  info.ptMinTrackSize = POINT{1, 2};
  info.ptMaxTrackSize = POINT{3, 4};
  SendMessageA(window_, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMinTrackSize.x, 1) << "the bounds must not be applied with the flag off";
  EXPECT_EQ(info.ptMaxTrackSize.y, 4);
  EXPECT_EQ(tk::StackTop(), 0) << "WM_GETMINMAXINFO is not recorded";
}

TEST_F(WindowProcedureTest, MinMaxInfoWithoutARecordIsAnsweredWithoutWriting) {
  WINDOWBOUNDS(window_, 200, 150, 800, 600);
  EXPECT_EQ(SendMessageA(window_, WM_GETMINMAXINFO, 0, 0), 0) << "the bounds are on: answered here";
  EXPECT_EQ(WINDOWADDRESSBOUNDS(window_, nullptr), 1);
  GETBOUNDSFLAG(0);
}

TEST_F(WindowProcedureTest, NotifyWithoutARecordIsRecordedAndReadNowhere) {
  SendMessageA(window_, WM_NOTIFY, 77, 0);
  ASSERT_EQ(tk::StackTop(), 1);
  EXPECT_EQ(WAITEVENT(), 0);
  EXPECT_EQ(EVENTNUMBERTOOLBAR(), -1);
  EXPECT_EQ(EVENTWPARAM(), 77);
}

}  // namespace
