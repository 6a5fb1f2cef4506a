// The login list's horizontal extent follows its widest row through every
// way rows come and go, measured with the list's own font.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/ui/controls/list_row_width.h"
#include "app/ui/controls/login_list_style.h"
#include "toolkit/base/win.h"
#include "toolkit/testing/pump.h"

namespace {

class RowWidth : public testing::Test {
 protected:
  void SetUp() override {
    // A hidden list box with the login list's style; FollowWidestRow sees
    // the rows the toolkit's list operations insert and delete.
    list_ = CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", "", WS_POPUP | pb::kLoginListStyle, 0, 0,
                            150, 120, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(list_, nullptr) << "CreateWindowExA failed, error " << GetLastError();
    font_ = CreateFontA(-13, 0, 0, 0, FW_NORMAL, TRUE, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    SendMessageA(list_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    pb::FollowWidestRow(list_);
  }
  void TearDown() override {
    DestroyWindow(list_);
    DeleteObject(font_);
    DeleteObject(bigFont_);
  }

  // What the list box's own font makes of `text`, as the list draws it.
  int TextWidth(const std::string& text, HFONT font) const {
    const HDC context = GetDC(list_);
    const HGDIOBJ before = SelectObject(context, font);
    SIZE size{};
    GetTextExtentPoint32A(context, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(context, before);
    ReleaseDC(list_, context);
    return size.cx;
  }
  // The extent once the list has handled its waiting messages.
  int Extent() const {
    tktest::FlushMessages();
    return static_cast<int>(SendMessageA(list_, LB_GETHORIZONTALEXTENT, 0, 0));
  }
  void Insert(const char* text, int at = -1) const {
    SendMessageA(list_, LB_INSERTSTRING, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
  }

  HWND list_ = nullptr;
  HFONT font_ = nullptr;
  HFONT bigFont_ = nullptr;
};

const std::string kShort = "bob";
const std::string kMiddle = "carol.middle@example.org";
const std::string kWide = "a.very.long.login.name.that.goes.on@an-example-mail-provider.org";

TEST_F(RowWidth, ExtentIsTheWidestRowWhateverComesAndGoes) {
  EXPECT_EQ(Extent(), 0) << "an empty list needs no extent";
  Insert(kShort.c_str());
  const int margin = Extent() - TextWidth(kShort, font_);
  EXPECT_GT(margin, 0) << "the last character would touch the edge";
  EXPECT_LT(margin, 10);
  Insert(kWide.c_str(), 0);
  EXPECT_EQ(Extent(), TextWidth(kWide, font_) + margin) << "inserted at the front";
  SendMessageA(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kMiddle.c_str()));
  EXPECT_EQ(Extent(), TextWidth(kWide, font_) + margin) << "a narrower row changes nothing";
  Insert(kWide.c_str());
  SendMessageA(list_, LB_DELETESTRING, 0, 0);
  EXPECT_EQ(Extent(), TextWidth(kWide, font_) + margin) << "another row is as wide";
  SendMessageA(list_, LB_DELETESTRING, 3, 0);
  EXPECT_EQ(Extent(), TextWidth(kWide, font_) + margin) << "a row that is not there";
  SendMessageA(list_, LB_DELETESTRING, 2, 0);
  EXPECT_EQ(Extent(), TextWidth(kMiddle, font_) + margin) << "the widest row deleted";
  SendMessageA(list_, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(Extent(), 0) << "emptied";
}

TEST_F(RowWidth, NewFontMeasuresTheRowsAgain) {
  Insert(kMiddle.c_str());
  const int margin = Extent() - TextWidth(kMiddle, font_);
  bigFont_ = CreateFontA(-26, 0, 0, 0, FW_BOLD, FALSE, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
  SendMessageA(list_, WM_SETFONT, reinterpret_cast<WPARAM>(bigFont_), FALSE);
  EXPECT_EQ(Extent(), TextWidth(kMiddle, bigFont_) + margin);
}

// Requests in UTF-16 (which is how another process's reach the list) must
// not be translated on their way: Wine translates LB_GETTEXT through a
// buffer of 512 characters, and a longer row once overran it.
TEST_F(RowWidth, ListStaysUnicodeAndLongRowsReadWhole) {
  ASSERT_NE(IsWindowUnicode(list_), FALSE) << "the list's procedure was made ANSI";
  const std::wstring row(5000, L'w');
  SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
  ASSERT_EQ(SendMessageW(list_, LB_GETTEXTLEN, 0, 0), 5000);
  std::wstring read(5001, L'\0');
  EXPECT_EQ(SendMessageW(list_, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(read.data())), 5000);
  EXPECT_EQ(read.c_str(), row);
  EXPECT_GT(Extent(), 5000 * 4) << "a UTF-16 row was not measured";
}

TEST_F(RowWidth, RowsBeforeTheFollowingBeganCount) {
  const HWND other = CreateWindowExA(0, "LISTBOX", "", WS_POPUP | pb::kLoginListStyle, 0, 0, 150,
                                     120, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(other, nullptr);
  SendMessageA(other, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kWide.c_str()));
  pb::FollowWidestRow(other);
  tktest::FlushMessages();
  EXPECT_GT(SendMessageA(other, LB_GETHORIZONTALEXTENT, 0, 0), 150);
  DestroyWindow(other);
}

}  // namespace
