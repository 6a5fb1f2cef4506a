// The windows are called by the program's name and carry its icon, large
// and small, from the executable's icon resource (linked into this test);
// while another copy runs, by the program's name and its folder's.
#include <gtest/gtest.h>

#include <string>

#include "app/ui/start/other_copies.h"
#include "app/ui/start/window_identity.h"
#include "toolkit/windows/top_window.h"

namespace {

TEST(WindowIdentity, NameAndBothIcons) {
  const HWND window = OpenWindow("", 0, 0, 300, 200, WS_POPUP, 0);
  ASSERT_NE(window, nullptr);
  pb::GiveProgramIdentity(window);
  char text[64] = {};
  GetWindowTextA(window, text, sizeof text);
  EXPECT_STREQ(text, "Password Book");
  const auto big = reinterpret_cast<HICON>(SendMessageA(window, WM_GETICON, ICON_BIG, 0));
  const auto smallIcon = reinterpret_cast<HICON>(SendMessageA(window, WM_GETICON, ICON_SMALL, 0));
  ASSERT_NE(big, nullptr) << "no large icon";
  ASSERT_NE(smallIcon, nullptr) << "no small icon";
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(smallIcon, &info));
  BITMAP picture{};
  GetObjectA(info.hbmColor, sizeof picture, &picture);
  EXPECT_EQ(picture.bmWidth, GetSystemMetrics(SM_CXSMICON)) << "the small icon is not the small size";
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  Close_Window(window);
}

std::string TitleOf(HWND window) {
  char text[128] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// A folder's name in the title, and back to the name alone, for a window
// named before and one named after.
TEST(WindowIdentity, TheFolderNamedInEveryTitleAndTakenAway) {
  const HWND before = OpenWindow("", 0, 0, 300, 200, WS_POPUP, 0);
  ASSERT_NE(before, nullptr);
  pb::GiveProgramIdentity(before);
  pb::NameFolderInTitle("Work");
  EXPECT_EQ(TitleOf(before), "Password Book - Work");
  const HWND after = OpenWindow("", 0, 0, 300, 200, WS_POPUP, 0);
  ASSERT_NE(after, nullptr);
  pb::GiveProgramIdentity(after);
  EXPECT_EQ(TitleOf(after), "Password Book - Work");
  pb::NameFolderInTitle("");
  EXPECT_EQ(TitleOf(before), "Password Book");
  EXPECT_EQ(TitleOf(after), "Password Book");
  Close_Window(after);
  Close_Window(before);
}

struct FolderCase {
  const char* name;
  const wchar_t* path;
  const char* title;
};

class FolderTitleName : public testing::TestWithParam<FolderCase> {};

TEST_P(FolderTitleName, IsTheFoldersLastName) {
  EXPECT_EQ(pb::FolderTitleName(GetParam().path), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FolderTitleName,
    testing::Values(FolderCase{"Folder", L"C:\\Users\\me\\Work", "Work"},
                    FolderCase{"TrailingBackslash", L"C:\\Users\\me\\Home\\", "Home"},
                    FolderCase{"ForwardSlashes", L"Z:/tmp/Password Book", "Password Book"},
                    FolderCase{"DriveRoot", L"D:\\", "D:"},
                    FolderCase{"NetworkShare", L"\\\\server\\share\\Team", "Team"}),
    [](const testing::TestParamInfo<FolderCase>& param) { return param.param.name; });

}  // namespace
