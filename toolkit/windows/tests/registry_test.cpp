// The value list, the gadget registry, the colour table and the colour
// state, on real gadgets in hidden toolkit windows.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "toolkit/windows/colour_state.h"
#include "toolkit/windows/colour_table.h"
#include "toolkit/windows/gadget_lifetime.h"
#include "toolkit/windows/gadget_registry.h"
#include "toolkit/windows/gadgets.h"
#include "toolkit/windows/tests/window_fixture.h"
#include "toolkit/windows/value_list.h"

namespace {

using tktest::ToolkitWindow;

INT_PTR Key(HWND handle) { return reinterpret_cast<INT_PTR>(handle); }

TEST(ValueList, AppendsValuesAtTheTail) {
  tk::ValueList list;
  EXPECT_EQ(list.Size(), 0u);
  EXPECT_EQ(list.AppendValue(41), 41);
  EXPECT_EQ(list.AppendValue(7), 7);
  EXPECT_EQ(list.Size(), 2u);
  EXPECT_EQ(list.FindRecord(7, 1, 0)->value, 7);
  EXPECT_EQ(list.slot, nullptr);
}

TEST(ValueList, FindsRecordsByTheEntryAtAnOffsetAndRemovesThemWhole) {
  tk::ValueList list;
  for (int32_t v : {1, 10, 2, 20, 3, 10}) list.AppendValue(v);
  // Records of two: (1,10) (2,20) (3,10).  Key 10 at offset 1 finds the
  // first record that holds it, not the number entry 10 of none.
  auto record = list.FindRecord(10, 2, 1);
  ASSERT_NE(record, list.End());
  EXPECT_EQ(record->value, 1);
  EXPECT_EQ(list.FindRecord(10, 2, 0), list.End()) << "10 is never at offset 0";
  list.RemoveRecord(record, 2);
  record = list.FindRecord(10, 2, 1);
  ASSERT_NE(record, list.End());
  EXPECT_EQ(record->value, 3) << "after removal the later record is the first match";
  EXPECT_EQ(list.Size(), 4u);
}

class Registry : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(window_.get(), nullptr) << "OpenWindow failed, error " << GetLastError();
    ERR_(0);
  }
  ToolkitWindow window_;
};

TEST_F(Registry, NeverRegisteredNumberResolvesToNoWindow) {
  EXPECT_EQ(GadgetID(123456), nullptr);
  EXPECT_EQ(FREEGADGET(123456), 0) << "nothing to destroy";
  EXPECT_EQ(ID_In_Number(window_.get()), 0) << "windows are not registered";
}

TEST_F(Registry, OpenWindowMakesItTheCurrentGadgetListAndUseGadgetListChangesIt) {
  EXPECT_EQ(GETGURRENTAL(), window_.get());
  const HWND gadget = StringGadget(300, 0, 0, 50, 20, "x", 0, 0);
  EXPECT_EQ(GetParent(gadget), window_.get()) << "gadgets go into the current list";
  EXPECT_EQ(UseGadgetList(nullptr), 1);
  EXPECT_EQ(GETGURRENTAL(), nullptr);
  EXPECT_EQ(UseGadgetList(window_.get()), 1);
  EXPECT_EQ(GETGURRENTAL(), window_.get());
  FREEGADGET(300);
}

TEST_F(Registry, ReusingANumberDestroysTheFirstGadgetAndItsColourRecord) {
  const HWND first = StringGadget(7, 0, 0, 50, 20, "one", 0, 0);
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(SetGadgetColor(7, 0x123456, 0x654321, 3), 1);
  const HWND second = StringGadget(7, 0, 30, 50, 20, "two", 0, 0);
  ASSERT_NE(second, nullptr);

  EXPECT_FALSE(IsWindow(first)) << "the first edit control must be destroyed";
  EXPECT_EQ(GadgetID(7), second);
  EXPECT_EQ(ID_In_Number(second), 7);
  EXPECT_EQ(ID_In_Number(first), 0) << "the first registration must be gone";
  EXPECT_EQ(GetGadgetColor(7, 1), 0xFFFFFFu) << "the new gadget is white on black again";
  EXPECT_EQ(GetGadgetColor(7, 2), 0u);
  EXPECT_EQ(GetGadgetColor(Key(first), 3), CLR_INVALID);
  EXPECT_EQ(tk::ErrorFlag(), 1) << "the first handle's colour record must be gone";
  EXPECT_EQ(FREEGADGET(7), 1) << "a live gadget's window is destroyed";
  EXPECT_EQ(GadgetID(7), nullptr);
}

TEST(RegistryAcrossWindows, StaleRegistrationsOfAClosedWindowGoWhenTheNumbersAreReused) {
  std::vector<HWND> dead;
  {
    ToolkitWindow closed;
    for (int32_t n = 7; n <= 14; ++n) dead.push_back(StringGadget(n, 0, 0, 10, 10, "", 0, 0));
  }
  for (int32_t n = 7; n <= 14; ++n) {
    const HWND old = dead[static_cast<std::size_t>(n - 7)];
    EXPECT_FALSE(IsWindow(old)) << "gadget " << n << " should have died with its window";
    EXPECT_EQ(GadgetID(n), old) << "the dead handle stays registered until reuse";
  }
  ToolkitWindow fresh;
  for (int32_t n = 7; n <= 14; ++n) {
    const HWND old = dead[static_cast<std::size_t>(n - 7)];
    // ADDIN9999 frees the stale registration first; FREEGADGET yields 0
    // for it because its window is gone.
    const HWND again = StringGadget(n, 0, 0, 10, 10, "", 0, 0);
    EXPECT_EQ(GadgetID(n), again) << "gadget " << n;
    EXPECT_EQ(ID_In_Number(old), 0) << "stale registration of " << n << " left behind";
    ERR_(0);
    EXPECT_EQ(GetGadgetColor(Key(old), 3), CLR_INVALID);
    EXPECT_EQ(tk::ErrorFlag(), 1) << "stale colour record of " << n << " left behind";
  }
  // The freeing step itself: a stale registration frees to 0.
  {
    ToolkitWindow another;
    StringGadget(20, 0, 0, 10, 10, "", 0, 0);
  }
  EXPECT_EQ(FREEGADGET(20), 0) << "the window was already gone";
  EXPECT_EQ(GadgetID(20), nullptr) << "the registration is removed all the same";
  for (int32_t n = 7; n <= 14; ++n) FREEGADGET(n);
}

struct ColourLookup {
  int type;
  COLORREF expected;
  const char* what;
};

TEST_F(Registry, GetGadgetColorAnswersByType) {
  const HWND edit = StringGadget(40, 0, 0, 50, 20, "", 0, 0);
  ASSERT_EQ(SetGadgetColor(40, 0x0000FF, 0x00FF00, 3), 1);
  // Types 1 and 2 take the gadget number, 3 and 4 the handle; only the
  // low 8 bits of the type count.
  const std::array<ColourLookup, 6> byNumber{{
      {1, 0x0000FF, "type 1: background"},
      {2, 0x00FF00, "type 2: text"},
      {257, 0x0000FF, "type 257 is type 1"},
      {258, 0x00FF00, "type 258 is type 2"},
      {0, CLR_INVALID, "type 0"},
      {5, CLR_INVALID, "type 5"},
  }};
  for (const auto& row : byNumber) EXPECT_EQ(GetGadgetColor(40, row.type), row.expected) << row.what;
  EXPECT_EQ(GetGadgetColor(Key(edit), 3), 0x0000FFu);
  EXPECT_EQ(GetGadgetColor(Key(edit), 4), 0x00FF00u);
  EXPECT_EQ(tk::ErrorFlag(), 0) << "hits leave the error flag alone";
  FREEGADGET(40);
}

TEST_F(Registry, AMissByHandleSetsTheErrorFlagAndAMissByNumberDoesNot) {
  EXPECT_EQ(GetGadgetColor(Key(window_.get()), 3), CLR_INVALID);
  EXPECT_EQ(tk::ErrorFlag(), 1) << "type 3 miss";
  ERR_(0);
  EXPECT_EQ(GetGadgetColor(Key(window_.get()), 4), CLR_INVALID);
  EXPECT_EQ(tk::ErrorFlag(), 1) << "type 4 miss";
  ERR_(0);
  // An image gadget has no colour record: CLR_INVALID, and no flag (only
  // the window procedure's lookups by handle report misses).
  ImageGadget(41, 0, 0, 10, 10, nullptr, 0);
  EXPECT_EQ(GetGadgetColor(41, 1), CLR_INVALID);
  EXPECT_EQ(tk::ErrorFlag(), 0);
  EXPECT_EQ(SetGadgetColor(41, 1, 2, 3), 1) << "no record to change, still 1";
  EXPECT_EQ(GetGadgetColor(41, 1), CLR_INVALID) << "no record is made up";
  FREEGADGET(41);
}

TEST_F(Registry, ColorAddKeepsAHandlesFirstRecordAndAddsNoSecond) {
  const HWND edit = StringGadget(42, 0, 0, 50, 20, "", 0, 0);
  EXPECT_EQ(ColorAdd(edit, 0x111111, 0x222222), 1);
  EXPECT_EQ(GetGadgetColor(42, 1), 0xFFFFFFu) << "the constructor's record stays";
  FREEGADGET(42);
  ERR_(0);
  EXPECT_EQ(GetGadgetColor(Key(edit), 3), CLR_INVALID) << "freeing removed the handle's one record";
  EXPECT_EQ(tk::ErrorFlag(), 1) << "a miss";
  ERR_(0);
}

struct ModeCase {
  int mode;
  COLORREF background;
  COLORREF text;
};

class SetColourMode : public Registry, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(SetColourMode, StoresWhatTheModeNames) {
  const ModeCase c = GetParam();
  StringGadget(43, 0, 0, 50, 20, "", 0, 0);
  EXPECT_EQ(SetGadgetColor(43, 0xAA0000, 0x00BB00, c.mode), 1);
  EXPECT_EQ(GetGadgetColor(43, 1), c.background) << "mode " << c.mode;
  EXPECT_EQ(GetGadgetColor(43, 2), c.text) << "mode " << c.mode;
  FREEGADGET(43);
}

INSTANTIATE_TEST_SUITE_P(Modes, SetColourMode,
                         ::testing::Values(ModeCase{1, 0xAA0000, 0}, ModeCase{2, 0xFFFFFF, 0x00BB00},
                                           ModeCase{3, 0xAA0000, 0x00BB00},
                                           ModeCase{0, 0xFFFFFF, 0}, ModeCase{4, 0xFFFFFF, 0},
                                           ModeCase{259, 0xAA0000, 0x00BB00}));

// Counts what reaches a subclassed control.
int g_messagesSeen = 0;
WNDPROC g_original = nullptr;
LRESULT CALLBACK Counting(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ++g_messagesSeen;
  return CallWindowProcA(g_original, window, message, wParam, lParam);
}

TEST_F(Registry, SetGadgetColorOnAnEditSendsItNothing) {
  const HWND edit = StringGadget(44, 0, 0, 50, 20, "", 0, 0);
  g_original = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Counting)));
  g_messagesSeen = 0;
  SetGadgetColor(44, 1, 2, 3);
  EXPECT_EQ(g_messagesSeen, 0) << "an edit shows new colours when it next asks its parent";
  FREEGADGET(44);
}

// A plain parent that records the colour requests it gets.
std::vector<MSG> g_parentSaw;
LRESULT CALLBACK RecordingParent(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CTLCOLORSCROLLBAR) g_parentSaw.push_back(MSG{window, message, wParam, lParam, 0, {}});
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(Registry, SetGadgetColorOnAScrollBarAsksItsParent) {
  WNDCLASSA parentClass{};
  parentClass.lpfnWndProc = RecordingParent;
  parentClass.hInstance = GetModuleHandleA(nullptr);
  parentClass.lpszClassName = "RegistryTestParent";
  RegisterClassA(&parentClass);
  const HWND parent = CreateWindowExA(0, "RegistryTestParent", "", WS_OVERLAPPEDWINDOW, 0, 0, 200,
                                      200, nullptr, nullptr, nullptr, nullptr);
  const HWND bar = CreateWindowExA(0, "ScrollBar", "", WS_CHILD | SBS_VERT, 0, 0, 20, 100, parent,
                                   nullptr, nullptr, nullptr);
  ASSERT_NE(bar, nullptr);
  ADDIN9999(45, bar);
  ColorAdd(bar, 0, 0);
  g_parentSaw.clear();
  EXPECT_EQ(SetGadgetColor(45, 0x00FFFF, 0x0000FF, 3), 1);
  ASSERT_EQ(g_parentSaw.size(), 1u) << "one WM_CTLCOLORSCROLLBAR to the parent";
  EXPECT_EQ(g_parentSaw[0].hwnd, parent);
  EXPECT_EQ(g_parentSaw[0].wParam, 0u);
  EXPECT_EQ(g_parentSaw[0].lParam, reinterpret_cast<LPARAM>(bar));
  EXPECT_EQ(GetGadgetColor(45, 1), 0x00FFFFu);
  FREEGADGET(45);
  DestroyWindow(parent);
}

TEST(ColourState, ErrorFlagAndComboColoursAreWhatWasLastSet) {
  EXPECT_EQ(ERR_(5), 1);
  EXPECT_EQ(tk::ErrorFlag(), 5);
  EXPECT_EQ(ERR_(0), 1);
  EXPECT_EQ(tk::ErrorFlag(), 0);
  EXPECT_EQ(COOLOOR(0x010203, 0x040506), 1);
  EXPECT_EQ(tk::ComboListColours().background, 0x010203u);
  EXPECT_EQ(tk::ComboListColours().text, 0x040506u);
}

}  // namespace
