#pragma once
// Small image files written by the tests themselves: uncompressed BMP and
// PNG (stored deflate blocks), so no fixture needs an encoder.

#include <cstdint>
#include <string>
#include <vector>

namespace tktest {

// One pixel: red, green, blue, alpha.
struct Rgba {
  uint8_t r, g, b, a;
};

// A 24-bit bottom-up BMP of `pixels` (row by row from the top; alpha
// ignored).
std::vector<uint8_t> BmpFile(int width, int height, const std::vector<Rgba>& pixels);
// An 8-bit RGBA PNG of `pixels` (row by row from the top).
std::vector<uint8_t> PngFile(int width, int height, const std::vector<Rgba>& pixels);

// Writes `bytes` to `path` (ANSI); false when the file cannot be written.
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace tktest
