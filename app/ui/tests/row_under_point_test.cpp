// Which row a press landed on, by the press's own point in the list: on a
// row, between rows, below the last one, in an empty list, and far down a
// list longer than the 16 bits LB_ITEMFROMPOINT gives a row.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "app/ui/controls/login_list_style.h"
#include "app/ui/controls/row_under_point.h"
#include "toolkit/base/win.h"

namespace {

struct RowCase {
  const char* name;
  int32_t rows;
  int32_t top;     // the row scrolled to the top
  int32_t shown;   // the row, counted from the top, whose middle is pressed
  int32_t found;   // -1: no row
};

void PrintTo(const RowCase& c, std::ostream* out) { *out << c.name; }

class RowUnder : public testing::TestWithParam<RowCase> {
 protected:
  void SetUp() override {
    list_ = CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", "", WS_POPUP | pb::kLoginListStyle, 0, 0,
                            150, 120, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(list_, nullptr) << "CreateWindowExA failed, error " << GetLastError();
  }
  void TearDown() override { DestroyWindow(list_); }

  HWND list_ = nullptr;
};

TEST_P(RowUnder, IsTheRowWhoseRectangleHoldsThePoint) {
  const RowCase& c = GetParam();
  SendMessageA(list_, LB_INITSTORAGE, static_cast<WPARAM>(c.rows), 8);
  for (int32_t row = 0; row < c.rows; ++row) {
    SendMessageA(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("login"));
  }
  SendMessageA(list_, LB_SETTOPINDEX, static_cast<WPARAM>(c.top), 0);
  ASSERT_EQ(SendMessageA(list_, LB_GETTOPINDEX, 0, 0), c.top) << "the list did not scroll";
  const auto height = static_cast<LONG>(SendMessageA(list_, LB_GETITEMHEIGHT, 0, 0));
  ASSERT_GT(height, 0);
  const POINT middle{20, c.shown * height + height / 2};
  EXPECT_EQ(pb::RowUnderPoint(list_, middle), c.found);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RowUnder,
    testing::Values(RowCase{"FirstRow", 3, 0, 0, 0}, RowCase{"LastRow", 3, 0, 2, 2},
                    RowCase{"BelowTheLastRow", 3, 0, 3, -1},
                    RowCase{"EmptyList", 0, 0, 0, -1},
                    RowCase{"ScrolledDown", 40, 10, 2, 12},
                    // LB_ITEMFROMPOINT says row 1,230 (66,766 - 65,536) here.
                    RowCase{"BeyondSixteenBits", 70000, 66760, 6, 66766}),
    [](const testing::TestParamInfo<RowCase>& param) { return param.param.name; });

}  // namespace
