// The window procedure moves scroll boxes itself: a scroll-bar control's
// box, and the window's own bar when SetScrollPos on the control gives 0.

#include <gtest/gtest.h>

#include <cstdint>

#include "toolkit/events/callbacks.h"
#include "toolkit/events/event_values.h"
#include "toolkit/events/tests/events_fixture.h"
#include "toolkit/testing/test_window.h"

namespace {

struct ScrollCase {
  const char* name;
  UINT message;
  WPARAM request;
  bool toControl;  // lParam is the control; otherwise 0 (the window's own bar)
  int32_t pageStep;
  int controlBefore;
  int controlAfter;
  int barAfter;  // the window's own bar of the message's direction, which starts at 20
};

constexpr int kBarBefore = 20;

const ScrollCase kCases[] = {
    {"LineDown", WM_VSCROLL, SB_LINEDOWN, true, 10, 5, 6, kBarBefore},
    {"LineDownFromZeroMovesWindowBarToo", WM_VSCROLL, SB_LINEDOWN, true, 10, 0, 1, kBarBefore + 1},
    {"LineUp", WM_VSCROLL, SB_LINEUP, true, 10, 5, 4, kBarBefore},
    {"PageDown", WM_VSCROLL, SB_PAGEDOWN, true, 10, 5, 15, kBarBefore},
    {"PageUp", WM_HSCROLL, SB_PAGEUP, true, 10, 50, 40, kBarBefore},
    {"PageStepTwentyFive", WM_VSCROLL, SB_PAGEDOWN, true, 25, 5, 30, kBarBefore},
    {"PageDownWithStepZero", WM_VSCROLL, SB_PAGEDOWN, true, 0, 5, 5, kBarBefore},
    {"PageUpWithStepZero", WM_VSCROLL, SB_PAGEUP, true, 0, 5, 5, kBarBefore},
    {"PageDownWithStepZeroFromZero", WM_VSCROLL, SB_PAGEDOWN, true, 0, 0, 0, kBarBefore},
    {"LineDownWithStepZero", WM_VSCROLL, SB_LINEDOWN, true, 0, 5, 6, kBarBefore},
    // Sums wrap in 32 bits; the wrapped position lies below the range.
    {"PageDownWithLargestStepWraps", WM_VSCROLL, SB_PAGEDOWN, true, INT32_MAX, 5, 0, kBarBefore},
    {"PageUpWithSmallestStepWraps", WM_VSCROLL, SB_PAGEUP, true, INT32_MIN, 5, 0, kBarBefore},
    {"ThumbTrack", WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 40), true, 10, 5, 40, kBarBefore},
    {"ThumbPositionFromZeroMovesWindowBarToo", WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 70), true, 10, 0, 70,
     70},
    {"TopDoesNothing", WM_VSCROLL, SB_TOP, true, 10, 5, 5, kBarBefore},
    {"BottomDoesNothing", WM_VSCROLL, SB_BOTTOM, true, 10, 5, 5, kBarBefore},
    {"EndScrollDoesNothing", WM_VSCROLL, SB_ENDSCROLL, true, 10, 0, 0, kBarBefore},
    {"OwnVerticalBarLineDown", WM_VSCROLL, SB_LINEDOWN, false, 10, 5, 5, kBarBefore + 1},
    {"OwnHorizontalBarPageDown", WM_HSCROLL, SB_PAGEDOWN, false, 10, 5, 5, kBarBefore + 10},
    {"OwnBarPageUpWithStepZero", WM_VSCROLL, SB_PAGEUP, false, 0, 5, 5, kBarBefore},
    {"OwnBarThumbTrack", WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 33), false, 10, 5, 5, 33},
};

void PrintTo(const ScrollCase& c, std::ostream* out) { *out << c.name; }

class ScrollTest : public EventTest, public ::testing::WithParamInterface<ScrollCase> {
 protected:
  void SetUp() override {
    EventTest::SetUp();
    control_ = window_.AddChild("SCROLLBAR", SBS_VERT, 9, 0, 0, 20, 100);
    ASSERT_NE(control_, nullptr);
    SetScrollRange(control_, SB_CTL, 0, 100, FALSE);
    for (int bar : {SB_HORZ, SB_VERT}) {
      SetScrollRange(window_, bar, 0, 100, FALSE);
      SetScrollPos(window_, bar, kBarBefore, FALSE);
    }
  }

  tktest::TestWindow window_{WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL};
  HWND control_ = nullptr;
};

TEST_P(ScrollTest, MovesTheBoxes) {
  const ScrollCase& c = GetParam();
  SETPAGESTEPSCROLLBAR(c.pageStep);
  SetScrollPos(control_, SB_CTL, c.controlBefore, FALSE);
  const int bar = c.message == WM_HSCROLL ? SB_HORZ : SB_VERT;
  const int otherBar = bar == SB_HORZ ? SB_VERT : SB_HORZ;
  HWND lParam = c.toControl ? control_ : nullptr;
  SendMessageA(window_, c.message, c.request, reinterpret_cast<LPARAM>(lParam));
  EXPECT_EQ(GetScrollPos(control_, SB_CTL), c.controlAfter) << "control's box";
  EXPECT_EQ(GetScrollPos(window_, bar), c.barAfter) << "window's own bar";
  EXPECT_EQ(GetScrollPos(window_, otherBar), kBarBefore) << "the other direction's bar never moves";
  EXPECT_EQ(EVENTHWND(), tk::HandleValue(lParam)) << "EVENTHWND becomes the control at once";
}

INSTANTIATE_TEST_SUITE_P(Requests, ScrollTest, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
