// The window outlines as regions: ExtCreateRegion takes both shapes, and
// the window keeps exactly the outline's pixels.
#include <gtest/gtest.h>

#include <vector>

#include "app/ui/windows/skin/window_region.h"
#include "app/ui/windows/skin/window_shapes.h"

namespace {

long long AreaOf(const pb::skin::WindowShape& shape) {
  long long area = 0;
  for (int i = 0; i < shape.count; ++i) {
    const RECT& r = shape.rects[i];
    area += static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
  }
  return area;
}

long long RegionArea(HRGN region) {
  const DWORD size = GetRegionData(region, 0, nullptr);
  std::vector<unsigned char> block(size);
  auto* data = reinterpret_cast<RGNDATA*>(block.data());
  GetRegionData(region, size, data);
  const auto* rects = reinterpret_cast<const RECT*>(data->Buffer);
  long long area = 0;
  for (DWORD i = 0; i < data->rdh.nCount; ++i) {
    area += static_cast<long long>(rects[i].right - rects[i].left) *
            (rects[i].bottom - rects[i].top);
  }
  return area;
}

struct ShapeCase {
  const char* name;
  const pb::skin::WindowShape& (*shape)();
  int width;
  int height;
};

class WindowRegion : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(WindowRegion, WindowKeepsTheOutline) {
  const pb::skin::WindowShape& shape = GetParam().shape();
  const HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, GetParam().width,
                                      GetParam().height, nullptr, nullptr,
                                      GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(pb::ApplyWindowShape(window, shape)) << "the region was refused";
  const HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(window, region), ERROR);
  RECT box{};
  GetRgnBox(region, &box);
  EXPECT_TRUE(EqualRect(&box, &shape.bounds))
      << "box " << box.left << "," << box.top << "," << box.right << "," << box.bottom;
  EXPECT_EQ(RegionArea(region), AreaOf(shape));
  DeleteObject(region);
  DestroyWindow(window);
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowRegion,
                         ::testing::Values(ShapeCase{"Main", pb::skin::MainWindowShape, 800, 600},
                                           ShapeCase{"Editor", pb::skin::EditorWindowShape, 300, 200}),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
