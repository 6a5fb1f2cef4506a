// The toolkit's own PNG reader undoes the Paeth filter as the format
// defines it, ties included: of the three neighbours the one nearest the
// estimate, left before up before up-left.  Each case is a 2 x 2 grey
// picture built here, its bottom row Paeth-filtered, whose last pixel's
// predictor is the case's neighbour.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/windows/simple_pictures.h"

namespace {

uint32_t Crc32(const std::vector<uint8_t>& bytes, std::size_t from) {
  uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = from; i < bytes.size(); ++i) {
    crc ^= bytes[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

uint32_t Adler32(const std::vector<uint8_t>& bytes) {
  uint32_t a = 1;
  uint32_t b = 0;
  for (const uint8_t byte : bytes) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

void PutBigEndian(std::vector<uint8_t>& to, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) to.push_back(static_cast<uint8_t>(value >> shift));
}

void PutChunk(std::vector<uint8_t>& file, const char* type, const std::vector<uint8_t>& data) {
  PutBigEndian(file, static_cast<uint32_t>(data.size()));
  const std::size_t start = file.size();
  file.insert(file.end(), type, type + 4);
  file.insert(file.end(), data.begin(), data.end());
  PutBigEndian(file, Crc32(file, start));
}

// An 8-bit RGB PNG of `width` x `rows` pixels from its filtered rows
// (each a filter byte and the row's bytes), in one stored zlib block.
std::vector<uint8_t> Png(uint32_t width, const std::vector<std::vector<uint8_t>>& filtered) {
  std::vector<uint8_t> raw;
  for (const auto& row : filtered) raw.insert(raw.end(), row.begin(), row.end());
  std::vector<uint8_t> zlib{0x78, 0x01, 0x01};
  const auto length = static_cast<uint16_t>(raw.size());
  zlib.push_back(static_cast<uint8_t>(length));
  zlib.push_back(static_cast<uint8_t>(length >> 8));
  zlib.push_back(static_cast<uint8_t>(~length));
  zlib.push_back(static_cast<uint8_t>(~length >> 8));
  zlib.insert(zlib.end(), raw.begin(), raw.end());
  PutBigEndian(zlib, Adler32(raw));

  std::vector<uint8_t> file{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  std::vector<uint8_t> header;
  PutBigEndian(header, width);
  PutBigEndian(header, static_cast<uint32_t>(filtered.size()));
  header.insert(header.end(), {8, 2, 0, 0, 0});
  PutChunk(file, "IHDR", header);
  PutChunk(file, "IDAT", zlib);
  PutChunk(file, "IEND", {});
  return file;
}

struct PaethCase {
  const char* name;
  int left;
  int up;
  int upLeft;
  int predictor;  // the neighbour the filter must take
};

// The estimate is left + up - upLeft; the distances are to it.
const PaethCase kPaethCases[] = {
    // Estimate 98: left 2 away, up 88, up-left 86.
    {"LeftNearest", 100, 10, 12, 100},
    // Estimate 210: up 10 away, left 150, up-left 160.
    {"UpNearest", 60, 200, 50, 200},
    // Estimate 110: up-left 10 away, left 100, up 90.
    {"UpLeftNearest", 10, 200, 100, 100},
    // Estimate 90: up and up-left both 10 away, left 20: up.
    {"UpBeforeUpLeft", 110, 80, 100, 80},
    // Estimate 90: left and up-left both 10 away, up 20: left.
    {"LeftBeforeUpLeft", 80, 110, 100, 80},
};

constexpr int kLastPixel = 7;

class PaethFilter : public testing::TestWithParam<PaethCase> {};

TEST_P(PaethFilter, TakesTheNeighbourNearestTheEstimate) {
  const PaethCase& c = GetParam();
  const auto grey = [](int value) {
    const auto byte = static_cast<uint8_t>(value);
    return std::vector<uint8_t>{byte, byte, byte};
  };
  // Top row unfiltered: up-left, then up.  Bottom row Paeth: its first
  // pixel's predictor is the one above it (no left, no up-left), which
  // makes it `left`; its second pixel comes out as kLastPixel only from the
  // case's predictor.
  std::vector<uint8_t> top{0};
  for (const int value : {c.upLeft, c.up}) {
    const auto pixel = grey(value);
    top.insert(top.end(), pixel.begin(), pixel.end());
  }
  std::vector<uint8_t> bottom{4};
  for (const int value : {c.left - c.upLeft, kLastPixel - c.predictor}) {
    const auto pixel = grey(value);
    bottom.insert(bottom.end(), pixel.begin(), pixel.end());
  }
  const auto picture = tk::ReadSimplePicture(Png(2, {top, bottom}));
  ASSERT_TRUE(picture.has_value()) << "the picture was refused";
  ASSERT_EQ(picture->width, 2);
  ASSERT_EQ(picture->height, 2);
  // Blue, green, red, 255 a pixel, the bottom row first.
  const auto b = [](int value) { return static_cast<uint8_t>(value); };
  const std::vector<uint8_t> expected{
      b(c.left),   b(c.left),   b(c.left),   255, kLastPixel, kLastPixel, kLastPixel, 255,
      b(c.upLeft), b(c.upLeft), b(c.upLeft), 255, b(c.up),    b(c.up),    b(c.up),    255,
  };
  EXPECT_EQ(picture->bits, expected) << "the last pixel is " << int{picture->bits[4]} << ", not "
                                     << kLastPixel;
}

INSTANTIATE_TEST_SUITE_P(Cases, PaethFilter, testing::ValuesIn(kPaethCases),
                         [](const testing::TestParamInfo<PaethCase>& param) { return param.param.name; });

}  // namespace
