// Every row of WAITEVENT's translation table, from a message sent to a
// toolkit window and from the same message posted to it.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "toolkit/events/event_loop.h"
#include "toolkit/events/event_values.h"
#include "toolkit/events/tests/events_fixture.h"
#include "toolkit/testing/message_names.h"
#include "toolkit/testing/test_window.h"
#include "toolkit/windows/gadget_lifetime.h"
#include "toolkit/windows/gadget_registry.h"

namespace {

// What the message's lParam and the expected EVENTHWND refer to.
enum class Ref { kZero, kWindow, kControl, kLiteral };

// A list box registered under this number stands in for "a control".
constexpr int32_t kControlNumber = 321;
constexpr int32_t kMenuCommand = 0x10042;  // low word 0x42: identifiers reach EVENTNUMBER as 16 bits
// A notification record from a control without a gadget: no class rule applies.
NMHDR g_unknownNotification{nullptr, 4242, 0};

struct Row {
  const char* name;
  UINT message;
  WPARAM wParam;
  Ref lParamRef;
  LPARAM lParam;
  int32_t code;
  Ref eventWindow;
  int32_t number = 0;
  int32_t mouseX = 0;
  int32_t mouseY = 0;
  std::optional<int32_t> key = std::nullopt;
  std::optional<int32_t> numberToolbar = std::nullopt;
};

const Row kRows[] = {
    {"Close", WM_CLOSE, 0, Ref::kLiteral, 0, 2051, Ref::kWindow},
    {"Size", WM_SIZE, SIZE_RESTORED, Ref::kLiteral, MAKELPARAM(200, 100), 2050, Ref::kWindow},
    {"ActivateByClick", WM_ACTIVATE, WA_CLICKACTIVE, Ref::kLiteral, 0, 2052, Ref::kWindow},
    {"ActivateOther", WM_ACTIVATE, WA_ACTIVE, Ref::kLiteral, 0, 0, Ref::kZero},
    {"Deactivate", WM_ACTIVATE, WA_INACTIVE, Ref::kLiteral, 0, 0, Ref::kZero},
    {"MenuCommand", WM_COMMAND, kMenuCommand, Ref::kLiteral, 0, 4097, Ref::kWindow, 0x42},
    {"ControlCommand", WM_COMMAND, MAKEWPARAM(kControlNumber, EN_CHANGE), Ref::kControl, 0, 1025,
     Ref::kControl, kControlNumber, 0, 0, std::nullopt, kControlNumber},
    {"KeyDown", WM_KEYDOWN, 'A', Ref::kLiteral, 0x001E0001, 257, Ref::kWindow, 0, 0, 0, 'A'},
    {"KeyUp", WM_KEYUP, 'B', Ref::kLiteral, static_cast<LPARAM>(0xC0300001), 258, Ref::kWindow, 'B'},
    {"MouseMove", WM_MOUSEMOVE, MK_SHIFT, Ref::kLiteral, MAKELPARAM(11, 22), 515, Ref::kWindow, 0, 11, 22,
     MK_SHIFT},
    {"LeftDown", WM_LBUTTONDOWN, MK_LBUTTON, Ref::kLiteral, MAKELPARAM(5, 6), 513, Ref::kWindow, 0, 5, 6,
     MK_LBUTTON},
    {"LeftDownForwarded", WM_LBUTTONDOWN, 7, Ref::kLiteral, -1, 513, Ref::kWindow, 7, 65535, 65535, 7},
    {"RightDown", WM_RBUTTONDOWN, MK_RBUTTON, Ref::kLiteral, MAKELPARAM(7, 8), 516, Ref::kWindow, 0, 7, 8,
     MK_RBUTTON},
    {"RightDownForwarded", WM_RBUTTONDOWN, 9, Ref::kLiteral, -1, 516, Ref::kWindow, 9, 65535, 65535, 9},
    {"MiddleDown", WM_MBUTTONDOWN, MK_MBUTTON, Ref::kLiteral, MAKELPARAM(9, 10), 519, Ref::kWindow, 0, 9, 10,
     MK_MBUTTON},
    {"LeftUp", WM_LBUTTONUP, 0, Ref::kLiteral, MAKELPARAM(1, 2), 514, Ref::kWindow, 0, 1, 2, 0},
    {"RightUp", WM_RBUTTONUP, 0, Ref::kLiteral, MAKELPARAM(3, 4), 517, Ref::kWindow, 0, 3, 4, 0},
    {"MiddleUp", WM_MBUTTONUP, MK_SHIFT, Ref::kLiteral, MAKELPARAM(5, 6), 520, Ref::kWindow, 0, 5, 6,
     MK_SHIFT},
    {"HorizontalScroll", WM_HSCROLL, SB_ENDSCROLL, Ref::kLiteral, 0, 276, Ref::kZero, SB_ENDSCROLL},
    {"VerticalScrollOfControl", WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 3), Ref::kControl, 0, 277, Ref::kControl,
     SB_ENDSCROLL},
    {"Timer", WM_TIMER, 0x12345, Ref::kLiteral, 0, 16385, Ref::kWindow, 0x12345},
    {"NotifyFromNoGadget", WM_NOTIFY, 4242, Ref::kLiteral, 0, 0, Ref::kZero, 0, 0, 0, std::nullopt, -1},
    {"ParentNotifyLeftDown", WM_PARENTNOTIFY, MAKEWPARAM(WM_LBUTTONDOWN, 3), Ref::kLiteral,
     MAKELPARAM(15, 16), 513, Ref::kZero, 0, 15, 16},
    {"ParentNotifyRightDown", WM_PARENTNOTIFY, WM_RBUTTONDOWN, Ref::kLiteral, MAKELPARAM(1, 2), 516,
     Ref::kZero, 0, 1, 2},
    {"ParentNotifyMiddleDown", WM_PARENTNOTIFY, WM_MBUTTONDOWN, Ref::kLiteral, MAKELPARAM(3, 4), 519,
     Ref::kZero, 0, 3, 4},
    {"ParentNotifyCreate", WM_PARENTNOTIFY, WM_CREATE, Ref::kLiteral, 0, 0, Ref::kZero},
    {"VKeyToItem", WM_VKEYTOITEM, MAKEWPARAM(VK_DOWN, 2), Ref::kControl, 0, 1025, Ref::kZero, kControlNumber,
     0, 0, VK_DOWN},
    {"Paint", WM_PAINT, 0, Ref::kLiteral, 0, 1026, Ref::kZero},
    {"SetFocus", WM_SETFOCUS, 0, Ref::kLiteral, 0, WM_SETFOCUS, Ref::kZero},
    {"KillFocus", WM_KILLFOCUS, 0, Ref::kLiteral, 0, WM_KILLFOCUS, Ref::kZero},
    {"SysKeyDown", WM_SYSKEYDOWN, 'Q', Ref::kLiteral, 0, WM_SYSKEYDOWN, Ref::kZero},
    {"SysKeyUp", WM_SYSKEYUP, 'Q', Ref::kLiteral, static_cast<LPARAM>(0xC0000001), WM_SYSKEYUP, Ref::kZero},
    {"SysCommand", WM_SYSCOMMAND, 0, Ref::kLiteral, 0, WM_SYSCOMMAND, Ref::kZero},
    {"MenuSelect", WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), Ref::kLiteral, 0, WM_MENUSELECT, Ref::kZero},
    {"LeftDoubleClick", WM_LBUTTONDBLCLK, MK_LBUTTON, Ref::kLiteral, MAKELPARAM(5, 5), 515, Ref::kZero},
    {"RightDoubleClick", WM_RBUTTONDBLCLK, 0, Ref::kLiteral, MAKELPARAM(5, 5), WM_RBUTTONDBLCLK, Ref::kZero},
    {"MiddleDoubleClick", WM_MBUTTONDBLCLK, 0, Ref::kLiteral, MAKELPARAM(5, 5), WM_MBUTTONDBLCLK, Ref::kZero},
    {"HotKey", WM_HOTKEY, 1, Ref::kLiteral, 0, WM_HOTKEY, Ref::kZero},
    {"User", WM_USER, 1, Ref::kLiteral, 2, WM_USER, Ref::kZero},
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

enum class Delivery { kSent, kPosted };

class TranslationTest : public EventTest, public ::testing::WithParamInterface<std::tuple<Row, Delivery>> {
 protected:
  void SetUp() override {
    EventTest::SetUp();
    control_ = window_.AddChild("LISTBOX", 0, kControlNumber);
    ASSERT_NE(control_, nullptr) << "list box creation failed, error " << GetLastError();
    ADDIN9999(kControlNumber, control_);
    tktest::Settle();
  }

  int32_t Value(Ref ref, LPARAM literal) const {
    switch (ref) {
      case Ref::kZero:
        return 0;
      case Ref::kWindow:
        return tk::HandleValue(window_);
      case Ref::kControl:
        return tk::HandleValue(control_);
      case Ref::kLiteral:
        return static_cast<int32_t>(literal);
    }
    return 0;
  }

  tktest::TestWindow window_;
  HWND control_ = nullptr;
};

TEST_P(TranslationTest, GivesCodeAndValues) {
  const auto& [row, delivery] = GetParam();
  LPARAM lParam = Value(row.lParamRef, row.lParam);
  if (row.message == WM_NOTIFY) lParam = reinterpret_cast<LPARAM>(&g_unknownNotification);
  if (delivery == Delivery::kSent) {
    SendMessageA(window_, row.message, row.wParam, lParam);
  } else {
    ASSERT_TRUE(PostMessageA(window_, row.message, row.wParam, lParam));
  }
  // Whatever the message's own handling recorded lies above its entry; the
  // entry itself is the last one out.
  int32_t code = 0;
  do {
    code = WAITEVENT();
  } while (tk::StackTop() > 0);

  const std::string what = tktest::MessageName(row.message);
  EXPECT_EQ(code, row.code) << what;
  EXPECT_EQ(EVENTHWND(), Value(row.eventWindow, 0)) << what << ": EVENTHWND";
  EXPECT_EQ(EVENTNUMBER(), row.number) << what << ": EVENTNUMBER";
  EXPECT_EQ(MOUSEX(), row.mouseX) << what << ": MOUSEX";
  EXPECT_EQ(MOUSEY(), row.mouseY) << what << ": MOUSEY";
  EXPECT_EQ(EVENTWPARAM(), static_cast<int32_t>(row.wParam)) << what << ": EVENTWPARAM";
  EXPECT_EQ(EVENTLPARAM(), static_cast<int32_t>(lParam)) << what << ": EVENTLPARAM";
  if (row.key) {
    EXPECT_EQ(EVENTKEY(), *row.key) << what << ": EVENTKEY";
  }
  if (row.numberToolbar) {
    EXPECT_EQ(EVENTNUMBERTOOLBAR(), *row.numberToolbar) << what << ": EVENTNUMBERTOOLBAR";
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, TranslationTest,
                         ::testing::Combine(::testing::ValuesIn(kRows),
                                            ::testing::Values(Delivery::kSent, Delivery::kPosted)),
                         [](const auto& param) {
                           return std::string(std::get<0>(param.param).name) +
                                  (std::get<1>(param.param) == Delivery::kSent ? "Sent" : "Posted");
                         });

// The wheel is its own event, never a button: its signed delta, its key
// flags, and the cursor in client coordinates like a click's, though the
// message carries screen ones.
TEST_F(EventTest, WheelGivesItsDeltaAndTheCursorInClientCoordinates) {
  struct Turn {
    const char* name;
    WORD keys;
    short delta;
  };
  const Turn kTurns[] = {{"away", MK_CONTROL, WHEEL_DELTA}, {"towards", 0, -2 * WHEEL_DELTA}};
  tktest::TestWindow window;
  for (const Turn& turn : kTurns) {
    POINT cursor{30, 40};
    ASSERT_TRUE(ClientToScreen(window, &cursor));
    SendMessageA(window, WM_MOUSEWHEEL, MAKEWPARAM(turn.keys, turn.delta), MAKELPARAM(cursor.x, cursor.y));
    EXPECT_EQ(WAITEVENT(), WM_MOUSEWHEEL) << turn.name;
    EXPECT_EQ(EVENTNUMBER(), turn.delta) << turn.name;
    EXPECT_EQ(EVENTKEY(), turn.keys) << turn.name;
    EXPECT_EQ(EVENTHWND(), tk::HandleValue(window)) << turn.name;
    EXPECT_EQ(MOUSEX(), 30) << turn.name;
    EXPECT_EQ(MOUSEY(), 40) << turn.name;
  }
}

TEST_F(EventTest, KeyUpLeavesEventKeyFromTheLastPress) {
  tktest::TestWindow window;
  SendMessageA(window, WM_KEYDOWN, 'K', 0);
  ASSERT_EQ(WAITEVENT(), 257);
  SendMessageA(window, WM_KEYUP, 'L', 0);
  ASSERT_EQ(WAITEVENT(), 258);
  EXPECT_EQ(EVENTNUMBER(), 'L');
  EXPECT_EQ(EVENTKEY(), 'K') << "a released key must not reach EVENTKEY";
}

}  // namespace
