// The brush cache is empty until the first coloured answer, so a combo box's
// drop-down list that asks first gets no brush.  Its own executable: the
// cache lives for the process.

#include <gtest/gtest.h>

#include "toolkit/testing/test_window.h"
#include "toolkit/windows/colour_state.h"

namespace {

TEST(FirstBrushTest, ComboListBeforeAnyBrushGetsNoneButItsColours) {
  tktest::TestWindow window;
  HWND combo = window.AddChild("COMBOBOX", CBS_DROPDOWNLIST, 1, 0, 0, 100, 120);
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(combo, &info)) << "error " << GetLastError();
  COOLOOR(0x00112233, 0x00445566);
  HDC dc = CreateCompatibleDC(nullptr);
  const LRESULT brush = SendMessageA(window, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc),
                                     reinterpret_cast<LPARAM>(info.hwndList));
  EXPECT_EQ(brush, 0);
  EXPECT_EQ(GetBkColor(dc), 0x00112233u);
  EXPECT_EQ(GetTextColor(dc), 0x00445566u);
  DeleteDC(dc);
}

}  // namespace
