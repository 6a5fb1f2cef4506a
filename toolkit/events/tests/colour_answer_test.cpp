// Colour requests of child controls, answered on the device context the
// request carries, with the one cached brush.

#include <gtest/gtest.h>

#include "toolkit/events/tests/events_fixture.h"
#include "toolkit/testing/test_window.h"
#include "toolkit/windows/colour_state.h"
#include "toolkit/windows/colour_table.h"

namespace {

constexpr COLORREF kUntouchedBack = 0x00010203;
constexpr COLORREF kUntouchedText = 0x00040506;

// A memory device context standing in for the control's, with colours a
// colour answer would never set.
class ScopedDc {
 public:
  ScopedDc() : dc_(CreateCompatibleDC(nullptr)) {
    SetBkColor(dc_, kUntouchedBack);
    SetTextColor(dc_, kUntouchedText);
  }
  ~ScopedDc() { DeleteDC(dc_); }
  ScopedDc(const ScopedDc&) = delete;
  ScopedDc& operator=(const ScopedDc&) = delete;
  operator HDC() const { return dc_; }
  bool Untouched() const { return GetBkColor(dc_) == kUntouchedBack && GetTextColor(dc_) == kUntouchedText; }

 private:
  HDC dc_;
};

COLORREF BrushColour(HBRUSH brush) {
  LOGBRUSH description{};
  if (GetObjectA(brush, sizeof description, &description) != sizeof description) return CLR_INVALID;
  return description.lbColor;
}

class ColourAnswerTest : public EventTest {
 protected:
  void SetUp() override {
    EventTest::SetUp();
    edit_ = window_.AddChild("EDIT", 0, 1);
    other_ = window_.AddChild("EDIT", 0, 2);
    ASSERT_NE(edit_, nullptr);
    ASSERT_NE(other_, nullptr);
    ColorAdd(edit_, 0x00CCBBAA, 0x00332211);
    ColorAdd(other_, 0x00008000, 0x00FFFFFF);
    ERR_(0);
    tktest::Settle();  // the children's WM_PARENTNOTIFY entries
  }

  HBRUSH Ask(HWND window, UINT message, HWND control) {
    return reinterpret_cast<HBRUSH>(SendMessageA(
        window, message, reinterpret_cast<WPARAM>(static_cast<HDC>(dc_)), reinterpret_cast<LPARAM>(control)));
  }

  tktest::TestWindow window_;
  ScopedDc dc_;
  HWND edit_ = nullptr;
  HWND other_ = nullptr;
};

TEST_F(ColourAnswerTest, SetsTheControlsColoursAndPaintsWithItsBackground) {
  for (UINT message : {WM_CTLCOLOREDIT, WM_CTLCOLORLISTBOX, WM_CTLCOLORSTATIC, WM_CTLCOLORSCROLLBAR}) {
    SetBkColor(dc_, kUntouchedBack);
    SetTextColor(dc_, kUntouchedText);
    HBRUSH brush = Ask(window_, message, edit_);
    EXPECT_EQ(GetBkColor(dc_), 0x00CCBBAAu) << "message " << message;
    EXPECT_EQ(GetTextColor(dc_), 0x00332211u) << "message " << message;
    EXPECT_EQ(BrushColour(brush), 0x00CCBBAAu) << "message " << message;
  }
  EXPECT_EQ(tk::StackTop(), 0) << "colour requests are never recorded";
}

TEST_F(ColourAnswerTest, SameKeyGivesTheSameBrush) {
  HBRUSH first = Ask(window_, WM_CTLCOLOREDIT, edit_);
  EXPECT_EQ(Ask(window_, WM_CTLCOLOREDIT, edit_), first);
}

TEST_F(ColourAnswerTest, NewKeyGivesANewBrushAndReleasesTheOld) {
  tktest::TestWindow secondWindow;
  struct Change {
    const char* what;
    HWND window;
    UINT message;
    HWND control;
  };
  const Change changes[] = {
      {"another colour", window_, WM_CTLCOLOREDIT, other_},
      {"another message", window_, WM_CTLCOLORSTATIC, other_},
      {"another window", secondWindow, WM_CTLCOLORSTATIC, other_},
      {"back to the first", window_, WM_CTLCOLOREDIT, edit_},
  };
  HBRUSH previous = Ask(window_, WM_CTLCOLOREDIT, edit_);
  for (const Change& change : changes) {
    HBRUSH brush = Ask(change.window, change.message, change.control);
    EXPECT_NE(brush, previous) << change.what;
    EXPECT_EQ(GetObjectType(previous), 0u) << change.what << ": the replaced brush must be released";
    EXPECT_NE(GetObjectType(brush), 0u) << change.what;
    previous = brush;
  }
}

TEST_F(ColourAnswerTest, ErrorFlagGivesTheCachedBrushAndLeavesTheDcAlone) {
  HBRUSH cached = Ask(window_, WM_CTLCOLOREDIT, edit_);
  SetBkColor(dc_, kUntouchedBack);
  SetTextColor(dc_, kUntouchedText);
  ERR_(1);
  EXPECT_EQ(Ask(window_, WM_CTLCOLOREDIT, other_), cached) << "even for another colour";
  EXPECT_TRUE(dc_.Untouched());
  EXPECT_EQ(tk::ErrorFlag(), 0) << "the answer consumes the flag";
  EXPECT_NE(Ask(window_, WM_CTLCOLOREDIT, other_), cached) << "the next request is coloured again";
  EXPECT_EQ(GetBkColor(dc_), 0x00008000u);
}

TEST_F(ColourAnswerTest, ControlWithoutColoursGetsTheCachedBrush) {
  HWND plain = window_.AddChild("EDIT", 0, 3);
  tk::RemoveColourRecord(plain);
  HBRUSH cached = Ask(window_, WM_CTLCOLOREDIT, edit_);
  SetBkColor(dc_, kUntouchedBack);
  SetTextColor(dc_, kUntouchedText);
  EXPECT_EQ(Ask(window_, WM_CTLCOLORSTATIC, plain), cached);
  EXPECT_TRUE(dc_.Untouched());
  EXPECT_EQ(tk::ErrorFlag(), 0);
}

TEST_F(ColourAnswerTest, ScrollBarWithoutTextColourGetsNothing) {
  HWND coloured = window_.AddChild("SCROLLBAR", SBS_VERT, 4);
  ColorAdd(coloured, 0x000000FF, 0);
  SetBkColor(dc_, kUntouchedBack);
  SetTextColor(dc_, kUntouchedText);
  EXPECT_EQ(Ask(window_, WM_CTLCOLORSCROLLBAR, coloured), nullptr);
  EXPECT_TRUE(dc_.Untouched());
}

TEST_F(ColourAnswerTest, UncolouredScrollBarLeavesTheErrorFlagForTheNextRequest) {
  HWND bare = window_.AddChild("SCROLLBAR", SBS_VERT, 5);
  tk::RemoveColourRecord(bare);
  HBRUSH cached = Ask(window_, WM_CTLCOLOREDIT, edit_);
  EXPECT_EQ(Ask(window_, WM_CTLCOLORSCROLLBAR, bare), nullptr);
  EXPECT_EQ(tk::ErrorFlag(), 1) << "the miss raised the flag and nothing consumed it";
  SetBkColor(dc_, kUntouchedBack);
  SetTextColor(dc_, kUntouchedText);
  EXPECT_EQ(Ask(window_, WM_CTLCOLOREDIT, other_), cached) << "the next request is answered plainly";
  EXPECT_TRUE(dc_.Untouched());
  EXPECT_EQ(tk::ErrorFlag(), 0);
}

TEST_F(ColourAnswerTest, ComboListGetsTheComboColoursAndTheCachedBrush) {
  HWND combo = window_.AddChild("COMBOBOX", CBS_DROPDOWNLIST, 6, 0, 0, 100, 120);
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(combo, &info)) << "error " << GetLastError();
  ASSERT_NE(info.hwndList, nullptr);
  COOLOOR(0x00445566, 0x00778899);
  HBRUSH cached = Ask(window_, WM_CTLCOLOREDIT, edit_);
  EXPECT_EQ(Ask(window_, WM_CTLCOLORLISTBOX, info.hwndList), cached)
      << "the drop-down list gets whatever brush the cache holds";
  EXPECT_EQ(GetBkColor(dc_), 0x00445566u);
  EXPECT_EQ(GetTextColor(dc_), 0x00778899u);
  EXPECT_EQ(Ask(window_, WM_CTLCOLOREDIT, edit_), cached) << "the combo path leaves the cache's key alone";
}

TEST_F(ColourAnswerTest, OtherColourRequestsGetDefaultProcessing) {
  HBRUSH cached = Ask(window_, WM_CTLCOLOREDIT, edit_);
  SetBkColor(dc_, kUntouchedBack);
  for (UINT message : {WM_CTLCOLORBTN, WM_CTLCOLORDLG, WM_CTLCOLORMSGBOX}) {
    EXPECT_NE(Ask(window_, message, edit_), cached) << "message " << message;
  }
  EXPECT_EQ(Ask(window_, WM_CTLCOLOREDIT, edit_), cached) << "they must not touch the cache";
}

}  // namespace
