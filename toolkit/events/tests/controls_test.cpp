// Tab controls, tree views and the controls that report through a popped
// WM_NOTIFY entry.

#include <gtest/gtest.h>

#include "toolkit/events/event_loop.h"
#include "toolkit/events/event_values.h"
#include "toolkit/events/notifications.h"
#include "toolkit/events/tests/notification_fixture.h"
#include "toolkit/windows/gadget_lifetime.h"

namespace {

using tktest::MessageRow;

// Sends input to real common controls, or hand-built WM_NOTIFY records to the window, then checks
// two things: the messages logged on the way and the events WAITEVENT yields afterwards. Logging
// begins once a control is set up, so the expected sequences hold only what the input caused, and
// each test calls FREECALLBACK(0) before it reads the log. The event stack gives entries newest
// first, so pops run in the reverse order of the log. Functions such as EVENTNUMBER describe the
// entry popped last and must be read before the next WAITEVENT.
bool HasVisibleStyle(HWND window) { return (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0; }

TEST_F(NotificationTest, TabSwitchHidesTheLeftTabsWindowAndShowsTheNewOne) {
  constexpr int32_t kTabs = 620;
  HWND tabs = Gadget(WC_TABCONTROLA, 0, kTabs, 300, 200);
  HWND pageA = window_.AddChild("STATIC", WS_VISIBLE, 621);
  HWND pageB = window_.AddChild("STATIC", 0, 622);
  HWND pages[] = {pageA, pageB};
  // Each tab carries its page's handle in lParam. Nothing else in the test links a page to its
  // tab, so without TCIF_PARAM in the mask there would be no window to hide or show.
  for (int index = 0; index < 2; ++index) {
    char text[] = "tab";
    TCITEMA item{};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = text;
    item.lParam = reinterpret_cast<LPARAM>(pages[index]);
    SendMessageA(tabs, TCM_INSERTITEMA, index, reinterpret_cast<LPARAM>(&item));
  }
  // The first tab inserted becomes the current one, so the click on tab 1 is a real change. A
  // click on the tab already selected would send no TCN_SELCHANGE.
  ASSERT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), 0);
  StartLogging();

  RECT second{};
  SendMessageA(tabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
  // The rectangle is in the control's client coordinates, the same that WM_LBUTTONDOWN takes, so
  // its centre needs no conversion: a tab from 2 to 42 is hit at x = 22.
  const LPARAM at = MAKELPARAM((second.left + second.right) / 2, (second.top + second.bottom) / 2);
  SendMessageA(tabs, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(tabs, WM_LBUTTONUP, 0, at);
  FREECALLBACK(0);

  ASSERT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), 1) << "the click must select the second tab";
  const MessageRow expected[] = {
      {WM_NOTIFY, kTabs, Code(TCN_SELCHANGING)},
      {WM_NOTIFY, kTabs, Code(TCN_SELCHANGE)},
      {WM_COMMAND, kTabs, reinterpret_cast<LPARAM>(window_.get())},
      // The button's release also reports NM_CLICK, which gives a second
      // gadget event as a list-view click would.
      {WM_NOTIFY, kTabs, Code(NM_CLICK), tktest::kOptional},
      {WM_COMMAND, kTabs, reinterpret_cast<LPARAM>(window_.get()), tktest::kOptional},
  };
  EXPECT_TRUE(tktest::OkSequence(g_notifyLog.Rows(), expected));
  EXPECT_FALSE(HasVisibleStyle(pageA)) << "the left tab's window must be hidden";
  EXPECT_TRUE(HasVisibleStyle(pageB)) << "the new tab's window must be shown";

  // Sent last, this entry lies on top of the stack and is popped first. It yields 0 instead of a
  // button code because the notifications below it have not been popped yet.
  SendMessageA(window_, WM_PARENTNOTIFY, WM_LBUTTONDOWN, 0);
  EXPECT_EQ(WAITEVENT(), 0) << "a tab change leaves a notification pending";
  int gadgetEvents = 0;
  // The number of entries varies with focus changes and the optional second command, so the loop
  // drains the stack and judges each code. The StackTop check comes first because WAITEVENT on an
  // empty stack would wait for a new message.
  while (tk::StackTop() > 0) {
    const int32_t code = WAITEVENT();
    if (code == 1025) {
      ++gadgetEvents;
      EXPECT_EQ(EVENTNUMBER(), kTabs);
      EXPECT_EQ(EVENTHWND(), tk::HandleValue(window_));
    } else if (code != WM_SETFOCUS && code != WM_KILLFOCUS) {  // the click moved the focus
      EXPECT_EQ(code, 0) << "a tab control's own WM_NOTIFY makes no event";
    }
  }
  EXPECT_GE(gadgetEvents, 1) << "the tab change must come out as a gadget event";
}

TEST_F(NotificationTest, TreeSelectionLeavesValuesOnceAndSendsNothing) {
  constexpr int32_t kTree = 630;
  HWND tree = Gadget(WC_TREEVIEWA, 0, kTree, 200, 200);
  HTREEITEM items[2]{};
  for (auto& item : items) {
    char text[] = "node";
    TVINSERTSTRUCTA insert{};
    insert.hParent = TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = text;
    item = reinterpret_cast<HTREEITEM>(
        SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
    ASSERT_NE(item, nullptr);
  }
  StartLogging();
  // The control sends both notifications before this call returns, so the log, the stack and the
  // tree-view values are complete without pumping messages.
  SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(items[1]));
  FREECALLBACK(0);

  const MessageRow expected[] = {
      {WM_NOTIFY, kTree, Code(TVN_SELCHANGINGA)},
      {WM_NOTIFY, kTree, Code(TVN_SELCHANGEDA)},
  };
  EXPECT_TRUE(tktest::OkSequence(g_notifyLog.Rows(), expected))
      << "an ANSI window gets the A codes, and no command";
  EXPECT_EQ(EVENTNUMBERTREEVIEW(), kTree);
  EXPECT_EQ(EVENTNUMBERTREEVIEW(), 0) << "reading resets it";
  // The item handle is compared in its low 32 bits, since the function returns an int32_t. The
  // second read shows that, unlike the number above, the item survives reading.
  EXPECT_EQ(GETITEMTREEVIEW(), static_cast<int32_t>(reinterpret_cast<intptr_t>(items[1])));
  EXPECT_EQ(GETITEMTREEVIEW(), static_cast<int32_t>(reinterpret_cast<intptr_t>(items[1])));

  // The stack now holds, from the top, this parent notification, TVN_SELCHANGEDA and
  // TVN_SELCHANGINGA. The three WAITEVENT calls below take them in that order, which leaves the
  // stack ready for the second parent notification.
  SendMessageA(window_, WM_PARENTNOTIFY, WM_MBUTTONDOWN, MAKELPARAM(1, 1));
  EXPECT_EQ(WAITEVENT(), 0) << "pending after the selection change";
  EXPECT_EQ(WAITEVENT(), 0) << "TVN_SELCHANGEDA: tree views have no class rule";
  EXPECT_EQ(EVENTNUMBERTOOLBAR(), -1);
  EXPECT_EQ(WAITEVENT(), 0) << "TVN_SELCHANGINGA";
  SendMessageA(window_, WM_PARENTNOTIFY, WM_MBUTTONDOWN, MAKELPARAM(1, 1));
  EXPECT_EQ(WAITEVENT(), 519) << "cleared by the popped WM_NOTIFY";
}

// A popped WM_NOTIFY makes a gadget event only for a few kinds of sender.
struct PoppedCase {
  const char* name;
  const char* className;  // null: no gadget under the number
  // Either 0 or 50000: an up-down control registered at 640 + 50000 = 50640 answers for a
  // notification that names 640.
  int32_t registeredAt;   // offset from the notification's identifier
  // The result expected from WAITEVENT: 1025 for a gadget event, 0 for none. The test also chooses
  // by it which event values to check.
  int32_t code;
};

constexpr int32_t kSender = 640;

const PoppedCase kPopped[] = {
    {"Trackbar", TRACKBAR_CLASSA, 0, 1025},
    {"DateTimePicker", DATETIMEPICK_CLASSA, 0, 1025},
    {"MonthCalendar", MONTHCAL_CLASSA, 0, 1025},
    {"Static", "Static", 0, 1025},
    {"UpDownOfTheGadget", UPDOWN_CLASSA, 50000, 1025},
    {"UpDownUnderTheNumberItself", UPDOWN_CLASSA, 0, 0},
    {"ListView", WC_LISTVIEWA, 0, 0},
    {"TabControl", WC_TABCONTROLA, 0, 0},
    {"Edit", "EDIT", 0, 0},
    {"NoGadget", nullptr, 0, 0},
};

void PrintTo(const PoppedCase& c, std::ostream* out) { *out << c.name; }

class PoppedNotifyTest : public NotificationTest, public ::testing::WithParamInterface<PoppedCase> {};

TEST_P(PoppedNotifyTest, YieldsTheRowsCode) {
  const PoppedCase& c = GetParam();
  HWND sender = nullptr;
  if (c.className != nullptr) sender = Gadget(c.className, 0, kSender + c.registeredAt, 200, 160);
  // Frees whichever of the two numbers the row does not use: offset 0 gives 50640, offset 50000
  // gives 640. A gadget left there could decide the result instead of the row's own.
  FREEGADGET(kSender + 50000 - c.registeredAt);  // nothing else under the other number
  // The row without a class has offset 0, so the line above freed only 50640; this clears 640 as
  // well.
  if (c.className == nullptr) FREEGADGET(kSender);
  // Creating a child can leave entries of its own. They must be gone before the record is sent, or
  // WAITEVENT could return one of them.
  tktest::Settle();
  // A code no handling acts on, as controls send for custom drawing and the like.
  NMHDR record{sender, kSender, static_cast<UINT>(NM_RELEASEDCAPTURE)};
  // The entry keeps the address of the local record, which therefore has to stay alive until the
  // event has been popped and its values read.
  SendMessageA(window_, WM_NOTIFY, kSender, reinterpret_cast<LPARAM>(&record));
  EXPECT_EQ(WAITEVENT(), c.code);
  EXPECT_EQ(EVENTNUMBERTOOLBAR(), -1);
  if (c.code == 1025) {
    EXPECT_EQ(EVENTNUMBER(), kSender);
    EXPECT_EQ(EVENTHWND(), static_cast<int32_t>(reinterpret_cast<intptr_t>(&record)))
        << "EVENTHWND carries the record's address";
  } else {
    EXPECT_EQ(EVENTNUMBER(), 0);
    EXPECT_EQ(EVENTHWND(), 0);
  }
  FREEGADGET(kSender + c.registeredAt);
}

// The row names become part of the test names, so they must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Senders, PoppedNotifyTest, ::testing::ValuesIn(kPopped),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(NotificationTest, RealTrackbarNotificationYieldsGadgetEvent) {
  constexpr int32_t kTrackbar = 650;
  HWND trackbar = Gadget(TRACKBAR_CLASSA, TBS_HORZ, kTrackbar, 200, 40);
  StartLogging();
  SendMessageA(trackbar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 20));
  SendMessageA(trackbar, WM_LBUTTONUP, 0, MAKELPARAM(150, 20));
  FREECALLBACK(0);
  const MessageRow expected[] = {{WM_NOTIFY, kTrackbar, Code(NM_RELEASEDCAPTURE)}};
  ASSERT_TRUE(tktest::OkSequence(g_notifyLog.Rows(), expected));
  // Stops at the first 1025, because another pop would replace the number checked below. If the
  // stack runs out first, code keeps its last value and the check fails.
  int32_t code = 0;
  while (tk::StackTop() > 0 && code != 1025) code = WAITEVENT();
  EXPECT_EQ(code, 1025);
  EXPECT_EQ(EVENTNUMBER(), kTrackbar);
}

}  // namespace
