#include "app/ui/windows/skin/window_region.h"

#include <cstring>
#include <vector>

namespace pb {

bool ApplyWindowShape(HWND window, const skin::WindowShape& shape, int dpi) {
  const auto count = static_cast<DWORD>(shape.count);
  const DWORD rectBytes = count * sizeof(RECT);
  // The header and the rectangles in one block: 32 + 16 per rectangle.
  std::vector<unsigned char> block(sizeof(RGNDATAHEADER) + rectBytes);
  RGNDATAHEADER header{};
  header.dwSize = sizeof(RGNDATAHEADER);
  header.iType = RDH_RECTANGLES;
  header.nCount = count;
  header.nRgnSize = rectBytes;
  header.rcBound = shape.bounds;
  std::memcpy(block.data(), &header, sizeof header);
  if (rectBytes != 0) std::memcpy(block.data() + sizeof header, shape.rects, rectBytes);
  // A pure scale: each rectangle stays a rectangle, its edges at dpi / 96
  // of their place.  At 96 DPI no transform at all, so the outline stays
  // the one of the table.
  const float scale = static_cast<float>(dpi) / static_cast<float>(skin::kBaseDpi);
  const XFORM scaling{scale, 0.0F, 0.0F, scale, 0.0F, 0.0F};
  const HRGN region = ExtCreateRegion(dpi == skin::kBaseDpi ? nullptr : &scaling,
                                      static_cast<DWORD>(block.size()),
                                      reinterpret_cast<const RGNDATA*>(block.data()));
  if (region == nullptr) return false;
  // After a successful SetWindowRgn the region belongs to the system.
  if (SetWindowRgn(window, region, TRUE) == 0) {
    DeleteObject(region);
    return false;
  }
  return true;
}

}  // namespace pb
