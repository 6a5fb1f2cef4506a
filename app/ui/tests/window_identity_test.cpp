// The windows are called by the program's name and carry its icon, large
// and small, from the executable's icon resource (linked into this test).
#include <gtest/gtest.h>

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

}  // namespace
