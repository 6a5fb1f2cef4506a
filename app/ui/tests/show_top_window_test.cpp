// A window the program opened hidden shows when it is told to, and stays
// shown when told again.
#include "app/ui/controls/show_top_window.h"

#include <gtest/gtest.h>

#include "toolkit/windows/top_window.h"

namespace {

TEST(ShowTopWindow, ShowsAHiddenWindowAndKeepsItShown) {
  const HWND window = OpenWindow("show test", 100, 100, 300, 200, WS_POPUP, 0);
  ASSERT_NE(window, nullptr) << "OpenWindow failed, error " << GetLastError();
  ASSERT_FALSE(IsWindowVisible(window));
  pb::ShowTopWindow(window);
  EXPECT_TRUE(IsWindowVisible(window));
  HideWindow(window, 1);
  ASSERT_FALSE(IsWindowVisible(window));
  pb::ShowTopWindow(window);
  pb::ShowTopWindow(window);
  EXPECT_TRUE(IsWindowVisible(window));
  Close_Window(window);
}

}  // namespace
