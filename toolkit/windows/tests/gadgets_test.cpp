// Gadget constructors, gadget text and images, and the list box
// operations, on real controls in a hidden toolkit window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/windows/class_name.h"
#include "toolkit/windows/colour_state.h"
#include "toolkit/windows/colour_table.h"
#include "toolkit/windows/control_class.h"
#include "toolkit/windows/fonts.h"
#include "toolkit/windows/gadget_lifetime.h"
#include "toolkit/windows/gadget_registry.h"
#include "toolkit/windows/gadgets.h"
#include "toolkit/windows/list_box.h"
#include "toolkit/windows/tests/window_fixture.h"

namespace {

using tktest::Text;
using tktest::ToolkitWindow;

constexpr int32_t kUnregistered = 987654;

class Gadgets : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(window_.get(), nullptr); }
  void TearDown() override { SETGADGETFONT(-1, reinterpret_cast<HFONT>(-1)); }
  ToolkitWindow window_;
};

enum class Kind { String, Text, Image, ListBox };

struct ConstructorCase {
  Kind kind;
  const char* className;
  DWORD styleBits;    // must all be set
  DWORD exStyleBits;  // must all be set
  bool coloured;
  COLORREF background;
  COLORREF text;
  bool getsDefaultFont;
};

HWND Construct(Kind kind, int32_t number) {
  switch (kind) {
    case Kind::String:
      return StringGadget(number, 1, 2, 60, 20, "abc", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
    case Kind::Text:
      return TextGadget(number, 1, 2, 60, 20, "abc", SS_CENTER);
    case Kind::Image:
      return ImageGadget(number, 1, 2, 60, 20, nullptr, 1);
    case Kind::ListBox:
      return ListBoxGadget(number, 1, 2, 60, 80, LBS_NOTIFY, WS_EX_CLIENTEDGE);
  }
  return nullptr;
}

class Constructor : public Gadgets, public ::testing::WithParamInterface<ConstructorCase> {};

TEST_P(Constructor, MakesTheControlRegistersColoursAndFontsIt) {
  const ConstructorCase c = GetParam();
  const HFONT font = LOADFONT("Arial", 10, 0, 0, 1, 0, 0);
  SETGADGETFONT(-1, font);
  const HWND handle = Construct(c.kind, 70);
  ASSERT_NE(handle, nullptr) << c.className << ", error " << GetLastError();
  EXPECT_EQ(tk::ClassNameOf(handle), c.className);
  EXPECT_EQ(GetParent(handle), window_.get()) << "made in the current gadget list";
  EXPECT_EQ(GetDlgCtrlID(handle), 70) << "the gadget number is the control id";
  EXPECT_EQ(GadgetID(70), handle);
  const auto style = static_cast<DWORD>(GetWindowLongA(handle, GWL_STYLE));
  EXPECT_EQ(style & c.styleBits, c.styleBits) << std::hex << style;
  const auto exStyle = static_cast<DWORD>(GetWindowLongA(handle, GWL_EXSTYLE));
  EXPECT_EQ(exStyle & c.exStyleBits, c.exStyleBits) << std::hex << exStyle;
  RECT rect{};
  GetWindowRect(handle, &rect);
  MapWindowPoints(nullptr, window_.get(), reinterpret_cast<POINT*>(&rect), 2);
  EXPECT_EQ(rect.left, 1);
  EXPECT_EQ(rect.top, 2);
  ERR_(0);
  EXPECT_EQ(GetGadgetColor(reinterpret_cast<INT_PTR>(handle), 3), c.background);
  EXPECT_EQ(GetGadgetColor(reinterpret_cast<INT_PTR>(handle), 4), c.text);
  EXPECT_EQ(tk::ErrorFlag() == 0, c.coloured) << "colour record present";
  const auto got = reinterpret_cast<HFONT>(SendMessageA(handle, WM_GETFONT, 0, 0));
  EXPECT_EQ(got == font, c.getsDefaultFont) << "default font";
  FREEGADGET(70);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Constructor,
    ::testing::Values(
        ConstructorCase{Kind::String, "Edit", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL,
                        WS_EX_CLIENTEDGE, true, 0xFFFFFF, 0, true},
        ConstructorCase{Kind::Text, "Static", WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_CENTER, 0,
                        true, 0xF0F0F0, 0, true},
        ConstructorCase{Kind::Image, "Static", 0x5000010E, WS_EX_CLIENTEDGE, false, CLR_INVALID, CLR_INVALID, false},
        ConstructorCase{Kind::ListBox, "ListBox", WS_CHILD | WS_VISIBLE | LBS_NOTIFY,
                        WS_EX_CLIENTEDGE, true, GetSysColor(COLOR_WINDOW),
                        GetSysColor(COLOR_WINDOWTEXT), true}));

TEST_F(Gadgets, WithoutADefaultFontNoFontIsSent) {
  SETGADGETFONT(-1, LOADFONT("Arial", 12, 0, 1, 0, 0, 0));
  SETGADGETFONT(-1, reinterpret_cast<HFONT>(-1));
  EXPECT_EQ(GGF(), nullptr);
  const HWND edit = StringGadget(71, 0, 0, 50, 20, "", 0, 0);
  EXPECT_EQ(SendMessageA(edit, WM_GETFONT, 0, 0), 0) << "the edit keeps the system font";
  FREEGADGET(71);
}

TEST_F(Gadgets, SetGadgetFontSendsToOneGadgetAndLeavesTheDefault) {
  const HWND text = TextGadget(72, 0, 0, 50, 20, "t", 0);
  const HFONT font = LOADFONT("Arial", 14, 0, 0, 0, 0, 0);
  EXPECT_EQ(SETGADGETFONT(72, font), 0) << "WM_SETFONT yields 0";
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(text, WM_GETFONT, 0, 0)), font);
  EXPECT_EQ(GGF(), nullptr);
  FREEGADGET(72);
}

TEST_F(Gadgets, AControlThatCannotBeMadeLeavesNothingBehind) {
  const HWND earlier = StringGadget(73, 0, 0, 10, 10, "", 0, 0);
  UseGadgetList(nullptr);  // a child control without a parent fails
  EXPECT_EQ(StringGadget(73, 0, 0, 10, 10, "", 0, 0), nullptr);
  EXPECT_EQ(TextGadget(74, 0, 0, 10, 10, "", 0), nullptr);
  EXPECT_EQ(ListBoxGadget(75, 0, 0, 10, 10, 0, 0), nullptr);
  EXPECT_EQ(ImageGadget(76, 0, 0, 10, 10, nullptr, 0), nullptr);
  UseGadgetList(window_.get());
  EXPECT_EQ(GadgetID(73), earlier) << "the number keeps the gadget it named";
  for (const int32_t number : {74, 75, 76}) EXPECT_FALSE(tk::IsRegistered(number)) << number;
  ERR_(0);
  EXPECT_EQ(GetGadgetColor(0, 3), CLR_INVALID) << "no colour record for handle 0";
  EXPECT_EQ(tk::ErrorFlag(), 1);
  ERR_(0);
  FREEGADGET(73);
}

struct SizeClassCase {
  int sizeClass;
  std::size_t stored;
  std::size_t returned;
};

class TextSize : public Gadgets, public ::testing::WithParamInterface<SizeClassCase> {};

TEST_P(TextSize, CutsTheTextToItsSizeClass) {
  const SizeClassCase c = GetParam();
  TextGadget(74, 0, 0, 50, 20, "", 0);
  std::string text(c.stored, 'x');
  for (std::size_t i = 0; i < text.size(); i += 97) text[i] = static_cast<char>('a' + i % 26);
  ASSERT_TRUE(SetGadgetText(74, text.c_str()));
  const std::string got = Text(GetGadgetText(74, c.sizeClass));
  EXPECT_EQ(got.size(), c.returned) << "size class " << c.sizeClass;
  EXPECT_EQ(got, text.substr(0, c.returned)) << "size class " << c.sizeClass;
  FREEGADGET(74);
}

INSTANTIATE_TEST_SUITE_P(
    Classes, TextSize,
    ::testing::Values(SizeClassCase{1, 1023, 1023}, SizeClassCase{1, 1024, 1023},
                      SizeClassCase{1, 5000, 1023}, SizeClassCase{257, 5000, 1023},
                      SizeClassCase{2, 5000, 2047}, SizeClassCase{3, 5000, 4095},
                      SizeClassCase{4, 9000, 8191}, SizeClassCase{5, 20000, 16383},
                      SizeClassCase{6, 40000, 32767}, SizeClassCase{7, 70000, 65999},
                      SizeClassCase{0, 120000, 99999}, SizeClassCase{9, 120000, 99999},
                      SizeClassCase{9, 99999, 99999}, SizeClassCase{8, 10, 10}));

TEST_F(Gadgets, TextOfAnEditRoundTripsAndAnUnregisteredNumberHasNone) {
  StringGadget(75, 0, 0, 50, 20, "first", 0, 0);
  EXPECT_EQ(Text(GetGadgetText(75, 1)), "first");
  EXPECT_TRUE(SetGadgetText(75, "second"));
  EXPECT_EQ(Text(GetGadgetText(75, 1)), "second");
  EXPECT_TRUE(SetGadgetText(75, nullptr)) << "null counts as empty";
  EXPECT_EQ(Text(GetGadgetText(75, 1)), "");
  EXPECT_FALSE(SetGadgetText(kUnregistered, "x"));
  EXPECT_EQ(Text(GetGadgetText(kUnregistered, 1)), "");
  FREEGADGET(75);
}

TEST(GadgetText, AGadgetThatDiedWithItsWindowHasNoText) {
  {
    ToolkitWindow closed;
    StringGadget(80, 0, 0, 50, 20, "gone", 0, 0);
  }
  EXPECT_EQ(Text(GetGadgetText(80, 1)), "");
  FREEGADGET(80);
}

HBITMAP Picture(int width) { return CreateBitmap(width, 4, 1, 32, nullptr); }

TEST_F(Gadgets, ImageGadgetShowsNothingUntilItGetsAPicture) {
  const HWND image = ImageGadget(76, 0, 0, 20, 20, nullptr, 0);
  EXPECT_EQ(SendMessageA(image, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
  EXPECT_FALSE(GetWindowLongA(image, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) << "border 0: no edge";
  const HBITMAP first = Picture(5);
  const HBITMAP second = Picture(6);
  EXPECT_EQ(SETIMAGEGADGET(76, first), nullptr) << "held nothing before";
  EXPECT_EQ(reinterpret_cast<HBITMAP>(SendMessageA(image, STM_GETIMAGE, IMAGE_BITMAP, 0)), first);
  EXPECT_EQ(SETIMAGEGADGET(76, second), first) << "yields the picture it held";
  EXPECT_EQ(GetObjectType(first), static_cast<DWORD>(OBJ_BITMAP)) << "which is not deleted";
  FREEGADGET(76);
}

TEST_F(Gadgets, ImageGadgetTakesItsFirstPictureAtCreation) {
  const HBITMAP picture = Picture(7);
  const HWND image = ImageGadget(77, 0, 0, 20, 20, picture, 0);
  EXPECT_EQ(reinterpret_cast<HBITMAP>(SendMessageA(image, STM_GETIMAGE, IMAGE_BITMAP, 0)), picture);
  FREEGADGET(77);
}

TEST_F(Gadgets, SetImageGadgetSendsToButtonsAndStaticsOnly) {
  const HWND button = CreateWindowExA(0, "button", "", WS_CHILD | BS_BITMAP, 0, 0, 20, 20,
                                      window_.get(), nullptr, nullptr, nullptr);
  ADDIN9999(78, button);
  const HBITMAP picture = Picture(8);
  EXPECT_EQ(SETIMAGEGADGET(78, picture), nullptr);
  EXPECT_EQ(reinterpret_cast<HBITMAP>(SendMessageA(button, BM_GETIMAGE, IMAGE_BITMAP, 0)), picture);
  StringGadget(79, 0, 0, 20, 20, "", 0, 0);
  EXPECT_EQ(SETIMAGEGADGET(79, picture), nullptr) << "an edit gets nothing";
  EXPECT_EQ(SETIMAGEGADGET(kUnregistered, picture), nullptr);
  FREEGADGET(78);
  FREEGADGET(79);
}

class ListBox : public Gadgets {
 protected:
  void SetUp() override {
    Gadgets::SetUp();
    list_ = ListBoxGadget(1, 0, 0, 100, 100, LBS_SORT | LBS_NOTIFY, 0);
    ASSERT_NE(list_, nullptr);
  }
  void TearDown() override {
    FREEGADGET(1);
    Gadgets::TearDown();
  }
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    const auto count = SendMessageA(list_, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) rows.push_back(Text(GetListBoxText(1, i)));
    return rows;
  }
  HWND list_ = nullptr;
};

TEST_F(ListBox, InsertsAtTheGivenPositionEvenWhenSorted) {
  EXPECT_EQ(AddListBoxItem(1, "b", -1), 0);
  EXPECT_EQ(AddListBoxItem(1, "a", -1), 1) << "-1 appends, unsorted";
  EXPECT_EQ(AddListBoxItem(1, "abc", 0), 0) << "0 goes on top";
  EXPECT_EQ(AddListBoxItem(1, "zz", 1), 1);
  EXPECT_EQ(AddListBoxItem(1, "", -1), 4);
  EXPECT_EQ(AddListBoxItem(1, nullptr, -1), 5);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"abc", "zz", "b", "a", " ", " "}))
      << "an empty text is stored as one space";
  EXPECT_EQ(AddListBoxItem(1, "x", 99), LB_ERR) << "past the end";
}

TEST_F(ListBox, SelectsReadsAndDeletes) {
  for (const char* row : {"one", "two", "three"}) AddListBoxItem(1, row, -1);
  EXPECT_EQ(GetItemListBox(1), LB_ERR) << "nothing selected";
  EXPECT_EQ(Text(GetListBoxText(1, GetItemListBox(1))), "") << "no selection: empty text";
  EXPECT_EQ(SetItemListBox(1, 2), 2);
  EXPECT_EQ(GetItemListBox(1), 2);
  EXPECT_EQ(Text(GetListBoxText(1, GetItemListBox(1))), "three");
  EXPECT_EQ(SetItemListBox(1, -1), -1) << "-1 clears the selection";
  EXPECT_EQ(GetItemListBox(1), LB_ERR);
  EXPECT_EQ(DeleteListBoxItem(1, 0), 2) << "yields the rows left";
  EXPECT_EQ(DeleteListBoxItem(1, 5), LB_ERR);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"two", "three"}));
}

TEST_F(ListBox, ReadsALongRowWhole) {
  // Logins longer than 200 characters must compare equal when read back.
  std::string longRow(300, 'l');
  longRow[199] = '|';
  longRow[200] = '#';
  longRow.back() = 'E';
  AddListBoxItem(1, longRow.c_str(), -1);
  const std::string got = Text(GetListBoxText(1, 0));
  EXPECT_EQ(got.size(), 300u);
  EXPECT_EQ(got, longRow);
}

TEST_F(ListBox, AnUnregisteredNumberYieldsLbErrOrEmpty) {
  EXPECT_EQ(GetItemListBox(kUnregistered), LB_ERR);
  EXPECT_EQ(SetItemListBox(kUnregistered, 0), LB_ERR);
  EXPECT_EQ(AddListBoxItem(kUnregistered, "x", -1), LB_ERR);
  EXPECT_EQ(DeleteListBoxItem(kUnregistered, 0), LB_ERR);
  EXPECT_EQ(Text(GetListBoxText(kUnregistered, 0)), "");
}

}  // namespace
