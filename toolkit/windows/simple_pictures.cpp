#include "toolkit/windows/simple_pictures.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include "toolkit/files/inflate.h"

namespace tk {

namespace {

// Larger pictures go to GDI+, which has no such bound of its own.
constexpr uint32_t kMaxSide = 16384;

uint32_t Little(std::span<const uint8_t> bytes, std::size_t at, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
  return value;
}

uint32_t Big(std::span<const uint8_t> bytes, std::size_t at) {
  return (static_cast<uint32_t>(bytes[at]) << 24) | (static_cast<uint32_t>(bytes[at + 1]) << 16) |
         (static_cast<uint32_t>(bytes[at + 2]) << 8) | bytes[at + 3];
}

SimplePicture Blank(uint32_t width, uint32_t height) {
  SimplePicture picture;
  picture.width = static_cast<int32_t>(width);
  picture.height = static_cast<int32_t>(height);
  picture.bits.assign(static_cast<std::size_t>(width) * height * 4, 0xFF);
  return picture;
}

// BITMAPFILEHEADER, then a BITMAPINFOHEADER (or a later, longer one) with
// BI_RGB, one plane, 24 or 32 bits; rows bottom-up (positive height) or
// top-down, each padded to four bytes.
std::optional<SimplePicture> ReadBmp(std::span<const uint8_t> file) {
  if (file.size() < 54 || file[0] != 'B' || file[1] != 'M') return std::nullopt;
  const uint32_t offset = Little(file, 10, 4);
  const uint32_t headerSize = Little(file, 14, 4);
  const auto width = static_cast<int32_t>(Little(file, 18, 4));
  const auto height = static_cast<int32_t>(Little(file, 22, 4));
  const uint32_t planes = Little(file, 26, 2);
  const uint32_t bitCount = Little(file, 28, 2);
  const uint32_t compression = Little(file, 30, 4);
  if (headerSize < 40 || planes != 1 || (bitCount != 24 && bitCount != 32) || compression != 0 ||
      width <= 0 || height == 0 || static_cast<uint32_t>(width) > kMaxSide ||
      static_cast<uint32_t>(std::abs(height)) > kMaxSide) {
    return std::nullopt;
  }
  const auto columns = static_cast<uint32_t>(width);
  const auto rows = static_cast<uint32_t>(std::abs(height));
  const std::size_t stride = (columns * bitCount / 8 + 3) / 4 * 4;
  if (offset > file.size() || (file.size() - offset) / stride < rows) return std::nullopt;
  SimplePicture picture = Blank(columns, rows);
  const std::size_t step = bitCount / 8;
  for (uint32_t row = 0; row < rows; ++row) {
    // The picture's rows run bottom-up like a positive-height file's.
    const uint32_t fileRow = height > 0 ? row : rows - 1 - row;
    const uint8_t* from = file.data() + offset + fileRow * stride;
    uint8_t* to = picture.bits.data() + static_cast<std::size_t>(row) * columns * 4;
    for (uint32_t column = 0; column < columns; ++column, from += step, to += 4) {
      to[0] = from[0];
      to[1] = from[1];
      to[2] = from[2];
    }
  }
  return picture;
}

uint8_t Paeth(int left, int up, int upLeft) {
  const int estimate = left + up - upLeft;
  const int toLeft = std::abs(estimate - left);
  const int toUp = std::abs(estimate - up);
  const int toUpLeft = std::abs(estimate - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return static_cast<uint8_t>(left);
  return static_cast<uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

// Undoes each row's filter in place, a row's filter chosen once for the
// row; false for an unknown filter.
bool Unfilter(std::vector<uint8_t>& data, uint32_t rows, std::size_t rowBytes) {
  constexpr std::size_t kPixel = 3;
  const std::size_t stride = rowBytes + 1;
  // The row above the first counts as zeros.
  const std::vector<uint8_t> zeros(rowBytes, 0);
  for (uint32_t row = 0; row < rows; ++row) {
    uint8_t* line = data.data() + row * stride + 1;
    const uint8_t* above = row == 0 ? zeros.data() : line - stride;
    switch (line[-1]) {
      case 0:
        break;
      case 1:
        for (std::size_t i = kPixel; i < rowBytes; ++i) line[i] = static_cast<uint8_t>(line[i] + line[i - kPixel]);
        break;
      case 2:
        for (std::size_t i = 0; i < rowBytes; ++i) line[i] = static_cast<uint8_t>(line[i] + above[i]);
        break;
      case 3:
        for (std::size_t i = 0; i < rowBytes; ++i) {
          const int left = i >= kPixel ? line[i - kPixel] : 0;
          line[i] = static_cast<uint8_t>(line[i] + (left + above[i]) / 2);
        }
        break;
      case 4:
        for (std::size_t i = 0; i < rowBytes; ++i) {
          const int left = i >= kPixel ? line[i - kPixel] : 0;
          const int upLeft = i >= kPixel ? above[i - kPixel] : 0;
          line[i] = static_cast<uint8_t>(line[i] + Paeth(left, above[i], upLeft));
        }
        break;
      default:
        return false;
    }
  }
  return true;
}

// Chunks that change no pixel: text, time, physical size.
bool Harmless(std::string_view type) {
  return type == "tEXt" || type == "zTXt" || type == "iTXt" || type == "tIME" || type == "pHYs";
}

// Signature, IHDR (8-bit RGB, no interlace), IDAT chunks, IEND; any other
// chunk but the harmless ones sends the file to GDI+.  Chunk checksums are
// not verified: the zlib stream's own check covers the pixels.
std::optional<SimplePicture> ReadPng(std::span<const uint8_t> file) {
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (file.size() < 8 + 25 || !std::equal(std::begin(kSignature), std::end(kSignature), file.begin())) {
    return std::nullopt;
  }
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> compressed;
  bool ended = false;
  for (std::size_t at = 8; !ended;) {
    if (file.size() - at < 12) return std::nullopt;
    const uint32_t length = Big(file, at);
    const std::string_view type(reinterpret_cast<const char*>(file.data() + at + 4), 4);
    if (length > file.size() - at - 12) return std::nullopt;
    const std::span<const uint8_t> body = file.subspan(at + 8, length);
    const bool first = at == 8;
    if (first != (type == "IHDR")) return std::nullopt;
    if (type == "IHDR") {
      // Depth 8, colour type 2 (RGB), compression 0, filter 0, interlace 0.
      if (length != 13 || body[8] != 8 || body[9] != 2 || body[10] != 0 || body[11] != 0 ||
          body[12] != 0) {
        return std::nullopt;
      }
      width = Big(body, 0);
      height = Big(body, 4);
      if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return std::nullopt;
    } else if (type == "IDAT") {
      compressed.insert(compressed.end(), body.begin(), body.end());
    } else if (type == "IEND") {
      ended = true;
    } else if (!Harmless(type)) {
      return std::nullopt;
    }
    at += 12 + length;
  }
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
  std::optional<std::vector<uint8_t>> data = InflateZlib(compressed, (rowBytes + 1) * height);
  if (!data || !Unfilter(*data, height, rowBytes)) return std::nullopt;
  SimplePicture picture = Blank(width, height);
  for (uint32_t row = 0; row < height; ++row) {
    const uint8_t* from = data->data() + row * (rowBytes + 1) + 1;
    uint8_t* to = picture.bits.data() + static_cast<std::size_t>(height - 1 - row) * width * 4;
    for (uint32_t column = 0; column < width; ++column, from += 3, to += 4) {
      to[0] = from[2];
      to[1] = from[1];
      to[2] = from[0];
    }
  }
  return picture;
}

}  // namespace

std::optional<SimplePicture> ReadSimplePicture(std::span<const uint8_t> file) {
  if (std::optional<SimplePicture> bmp = ReadBmp(file)) return bmp;
  return ReadPng(file);
}

}  // namespace tk
