#pragma once
// The skin's places at a display scale: every window pixel of the layout
// (skin_layout.h, made for 96 DPI) becomes dpi / 96 pixels.

#include <cstdint>

#include "app/ui/windows/skin/skin_layout.h"

namespace pb::skin {

// The DPI the layout and the pictures under data\ are made for: 100 %.
inline constexpr int kBaseDpi = 96;

// A length or coordinate of the layout at `dpi`, to the nearest pixel.
constexpr int32_t Scaled(int32_t value, int dpi) {
  return static_cast<int32_t>((static_cast<int64_t>(value) * dpi + kBaseDpi / 2) / kBaseDpi);
}

// A box at `dpi`: its edges are scaled, so that boxes that touch at 96 DPI
// still touch.
constexpr Box Scaled(const Box& box, int dpi) {
  const int32_t x = Scaled(box.x, dpi);
  const int32_t y = Scaled(box.y, dpi);
  return {x, y, Scaled(box.x + box.width, dpi) - x, Scaled(box.y + box.height, dpi) - y};
}

}  // namespace pb::skin
