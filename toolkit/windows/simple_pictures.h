#pragma once
// The picture files the toolkit reads itself, without GDI+: uncompressed
// 24- and 32-bit BMP files, and 8-bit RGB PNG files that carry no colour
// information of their own (no palette, transparency, gamma or profile).
// Their pixels are fully opaque, so they come out exactly as GDI+ gives
// them, and the loader needs GDI+ only for every other file.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tk {

struct SimplePicture {
  int32_t width = 0;
  int32_t height = 0;
  // Blue, green, red and 255 per pixel, the bottom row first: a bottom-up
  // 32-bit DIB's bits.
  std::vector<uint8_t> bits;
};

// The picture the file's bytes hold; nothing for any other file, or for a
// damaged one.
std::optional<SimplePicture> ReadSimplePicture(std::span<const uint8_t> file);

}  // namespace tk
