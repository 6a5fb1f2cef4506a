// Status bar gadgets: fields set one at a time, cleared, the records that
// FREEGADGET drops, tooltips, and the bar following its window's size
// through the window procedure's WM_SIZE.
#include <gtest/gtest.h>

#include "toolkit/base/win.h"

#include <commctrl.h>

#include <string>
#include <vector>

#include "toolkit/windows/class_name.h"
#include "toolkit/windows/colour_table.h"
#include "toolkit/windows/control_class.h"
#include "toolkit/windows/fonts.h"
#include "toolkit/windows/gadget_lifetime.h"
#include "toolkit/windows/gadget_registry.h"
#include "toolkit/windows/gadgets.h"
#include "toolkit/windows/status_bar.h"
#include "toolkit/windows/status_bar_records.h"
#include "toolkit/windows/tests/window_fixture.h"

namespace {

using tktest::ToolkitWindow;

constexpr int32_t kBar = 90;

std::vector<int> Parts(HWND bar) {
  std::vector<int> edges(256, 0);
  const auto count = SendMessageA(bar, SB_GETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
  edges.resize(static_cast<std::size_t>(count));
  return edges;
}

std::string PartText(HWND bar, int part) {
  const auto length = LOWORD(SendMessageA(bar, SB_GETTEXTLENGTHA, part, 0));
  std::string text(length + 1u, '\0');
  SendMessageA(bar, SB_GETTEXTA, part, reinterpret_cast<LPARAM>(text.data()));
  text.resize(length);
  return text;
}

class StatusBar : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(window_.get(), nullptr);
    bar_ = STATUSBARGADGET(kBar, "simple", SBARS_TOOLTIPS, 0);
    ASSERT_NE(bar_, nullptr) << "error " << GetLastError();
  }
  void TearDown() override { FREEGADGET(kBar); }
  ToolkitWindow window_;
  HWND bar_ = nullptr;
};

TEST_F(StatusBar, IsRegisteredColouredAndKnownToItsWindow) {
  EXPECT_EQ(tk::ClassNameOf(bar_), "msctls_statusbar32");
  EXPECT_EQ(GetParent(bar_), window_.get());
  EXPECT_EQ(GadgetID(kBar), bar_);
  EXPECT_EQ(GetDlgCtrlID(bar_), 0) << "the control id is not the gadget number";
  EXPECT_EQ(GetGadgetColor(kBar, 1), 0xF0F0F0u);
  EXPECT_EQ(GetGadgetColor(kBar, 2), 0u);
  EXPECT_EQ(tk::StatusBarOfWindow(window_.get()), bar_);
  // The simple mode's text is read back in simple mode.
  SendMessageA(bar_, SB_SIMPLE, TRUE, 0);
  EXPECT_EQ(PartText(bar_, 0), "simple") << "the text of the simple mode";
  SendMessageA(bar_, SB_SIMPLE, FALSE, 0);
}

TEST_F(StatusBar, GetsTheDefaultFont) {
  const HFONT font = LOADFONT("Arial", 9, 0, 0, 0, 0, 0);
  SETGADGETFONT(-1, font);
  const HWND second = STATUSBARGADGET(kBar + 1, "", 0, 0);
  SETGADGETFONT(-1, reinterpret_cast<HFONT>(-1));
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(second, WM_GETFONT, 0, 0)), font);
  FREEGADGET(kBar + 1);
}

TEST_F(StatusBar, FieldsSetOneAtATimeGiveTheWholeLayout) {
  EXPECT_NE(SETSTATUSBARFIELD(kBar, 0, 100, "a"), 0);
  EXPECT_NE(SETSTATUSBARFIELD(kBar, 1, 200, "b"), 0);
  EXPECT_NE(SETSTATUSBARFIELD(kBar, 2, -1, "c"), 0);
  EXPECT_EQ(Parts(bar_), (std::vector<int>{100, 200, -1}));
  EXPECT_EQ(PartText(bar_, 0), "a");
  EXPECT_EQ(PartText(bar_, 1), "b");
  EXPECT_EQ(PartText(bar_, 2), "c");
  // An edge of 0 takes the field out of the count.
  EXPECT_NE(SETSTATUSBARFIELD(kBar, 2, 0, ""), 0);
  EXPECT_EQ(Parts(bar_), (std::vector<int>{100, 200}));
  EXPECT_NE(SETSTATUSBARFIELD(kBar, 1, 150, "b2"), 0);
  EXPECT_EQ(Parts(bar_), (std::vector<int>{100, 150}));
  EXPECT_EQ(PartText(bar_, 1), "b2");
}

TEST_F(StatusBar, AnIndexOutsideTheFieldsChangesNothing) {
  SETSTATUSBARFIELD(kBar, 0, 100, "a");
  for (int32_t index : {-1, 251, 100000}) {
    EXPECT_EQ(SETSTATUSBARFIELD(kBar, index, 300, "x"), 0) << "index " << index;
    EXPECT_EQ(Parts(bar_), (std::vector<int>{100})) << "index " << index;
    EXPECT_EQ(PartText(bar_, 0), "a");
  }
  EXPECT_NE(SETSTATUSBARFIELD(kBar, 250, 400, "last"), 0) << "250 is the last field";
  EXPECT_EQ(Parts(bar_), (std::vector<int>{100, 0}))
      << "two edges are set, and the control takes the first two of the array";
}

TEST_F(StatusBar, ABarWithoutARecordIsLeftAlone) {
  ToolkitWindow other;
  // A status bar the toolkit did not make: registered, but no record.
  const HWND stranger = CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD, 0, 0, 0, 0, other.get(),
                                        nullptr, nullptr, nullptr);
  ADDIN9999(kBar + 2, stranger);
  EXPECT_EQ(SETSTATUSBARFIELD(kBar + 2, 0, 100, "x"), 0);
  EXPECT_EQ(Parts(stranger), (std::vector<int>{-1})) << "still the control's one default part";
  EXPECT_EQ(PartText(stranger, 0), "");
  EXPECT_EQ(SETSTATUSBARFIELD(123456, 0, 100, "x"), 0) << "an unregistered number";
  FREEGADGET(kBar + 2);
}

TEST_F(StatusBar, NullTextsCountAsEmpty) {
  const HWND second = STATUSBARGADGET(kBar + 3, nullptr, 0, 0);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(SETSTATUSBARFIELD(kBar + 3, 0, -1, nullptr), 0);
  EXPECT_EQ(PartText(second, 0), "");
  TOOLTIPSTATUSBAR(kBar + 3, 0, nullptr);
  FREEGADGET(kBar + 3);
}

TEST_F(StatusBar, TooltipTextsBelongToFields) {
  SETSTATUSBARFIELD(kBar, 0, 100, "a");
  SETSTATUSBARFIELD(kBar, 1, -1, "b");
  TOOLTIPSTATUSBAR(kBar, 1, "second field");
  char tip[64] = {};
  SendMessageA(bar_, SB_GETTIPTEXTA, MAKEWPARAM(1, sizeof(tip)), reinterpret_cast<LPARAM>(tip));
  EXPECT_STREQ(tip, "second field");
}

TEST_F(StatusBar, FreeingTheBarDropsItsRecordAndFreeingOtherGadgetsDoesNot) {
  StringGadget(95, 0, 0, 50, 20, "", 0, 0);
  FREEGADGET(95);
  EXPECT_EQ(tk::StatusBarOfWindow(window_.get()), bar_) << "another gadget's free keeps it";
  const HWND second = STATUSBARGADGET(kBar + 3, "", 0, 0);
  EXPECT_EQ(tk::StatusBarOfWindow(window_.get()), bar_) << "the window's first bar wins";
  FREEGADGET(kBar + 3);
  EXPECT_FALSE(IsWindow(second));
  EXPECT_EQ(tk::StatusBarOfWindow(window_.get()), bar_) << "freeing the second bar keeps the first";
  EXPECT_EQ(FREEGADGET(kBar), 1);
  EXPECT_EQ(tk::StatusBarOfWindow(window_.get()), nullptr);
  EXPECT_EQ(SETSTATUSBARFIELD(kBar, 0, 100, "a"), 0) << "no record any more";
}

TEST_F(StatusBar, ReusingTheNumberReplacesTheRecord) {
  const HWND again = STATUSBARGADGET(kBar, "", 0, 0);
  EXPECT_FALSE(IsWindow(bar_));
  EXPECT_EQ(tk::StatusBarOfWindow(window_.get()), again);
  EXPECT_NE(SETSTATUSBARFIELD(kBar, 0, 50, "new"), 0);
  EXPECT_EQ(Parts(again), (std::vector<int>{50})) << "the new record starts with no fields";
}

TEST(StatusBarLookup, AWindowWithoutABarHasNone) {
  ToolkitWindow window;
  EXPECT_EQ(tk::StatusBarOfWindow(window.get()), nullptr);
  EXPECT_EQ(tk::StatusBarOfWindow(nullptr), nullptr);
  tk::DropStatusBarRecord(window.get());  // nothing to drop
}

TEST(StatusBarLookup, DropStatusBarRecordRemovesTheWindowsFirstRecord) {
  ToolkitWindow window;
  const HWND bar = STATUSBARGADGET(96, "", 0, 0);
  EXPECT_EQ(tk::StatusBarOfWindow(window.get()), bar);
  tk::DropStatusBarRecord(window.get());
  EXPECT_EQ(tk::StatusBarOfWindow(window.get()), nullptr);
  FREEGADGET(96);
}

TEST(StatusBarResize, TheBarFollowsTheBottomEdgeOfItsResizedWindow) {
  ToolkitWindow window(300, 200, WS_OVERLAPPEDWINDOW);
  const HWND bar = STATUSBARGADGET(97, "", 0, 0);
  SETSTATUSBARFIELD(97, 0, 80, "a");
  SETSTATUSBARFIELD(97, 1, -1, "b");
  MoveWindow(window.get(), 10, 10, 500, 400, TRUE);  // sends WM_SIZE now
  RECT client{};
  GetClientRect(window.get(), &client);
  RECT rect{};
  GetWindowRect(bar, &rect);
  MapWindowPoints(nullptr, window.get(), reinterpret_cast<POINT*>(&rect), 2);
  EXPECT_EQ(rect.bottom, client.bottom) << "the bar sits on the new bottom edge";
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.right, client.right) << "and spans the new width";
  RECT first{};
  SendMessageA(bar, SB_GETRECT, 0, reinterpret_cast<LPARAM>(&first));
  EXPECT_EQ(first.right, 80) << "fields keep their edges";
  RECT last{};
  SendMessageA(bar, SB_GETRECT, 1, reinterpret_cast<LPARAM>(&last));
  EXPECT_GT(last.right, 300) << "the last field reaches the new right border";
  FREEGADGET(97);
}

}  // namespace
