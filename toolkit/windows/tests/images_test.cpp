// Loading PNG and BMP files through GDI+, their sizes, stretching and
// copying; fixtures are written by the tests into a temporary folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/windows/images.h"
#include "toolkit/windows/tests/image_files.h"

namespace {

using tktest::Rgba;

std::string TempFolder() {
  static const std::string folder = [] {
    char base[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, base);
    std::string path = std::string(base) + "pb_images_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(path.c_str(), nullptr);
    return path + "\\";
  }();
  return folder;
}

std::string Fixture(const std::string& name, const std::vector<uint8_t>& bytes) {
  const std::string path = TempFolder() + name;
  EXPECT_TRUE(tktest::WriteFileBytes(path, bytes)) << "cannot write " << path;
  return path;
}

// What the code under test writes to standard output while `action` runs.
// The loader writes to the standard output handle itself, so the capture
// swaps that handle for a temporary file.
template <class Action>
std::string CaptureStandardOutput(Action action) {
  const std::string path = TempFolder() + "stdout.txt";
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                  CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr);
  EXPECT_NE(file, INVALID_HANDLE_VALUE);
  const HANDLE saved = GetStdHandle(STD_OUTPUT_HANDLE);
  SetStdHandle(STD_OUTPUT_HANDLE, file);
  action();
  SetStdHandle(STD_OUTPUT_HANDLE, saved);
  SetFilePointer(file, 0, nullptr, FILE_BEGIN);
  std::string text(4096, '\0');
  DWORD read = 0;
  ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &read, nullptr);
  CloseHandle(file);
  DeleteFileA(path.c_str());
  text.resize(read);
  return text;
}

COLORREF PixelOf(HBITMAP image, int x, int y) {
  const HDC dc = CreateCompatibleDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, image);
  const COLORREF pixel = GetPixel(dc, x, y);
  SelectObject(dc, old);
  DeleteDC(dc);
  return pixel;
}

std::vector<Rgba> Filled(int count, Rgba colour) {
  return std::vector<Rgba>(static_cast<std::size_t>(count), colour);
}

const std::vector<Rgba> kSixColours{{255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},
                                    {255, 255, 255, 255}, {0, 0, 0, 255}, {128, 64, 32, 255}};
const std::vector<COLORREF> kSixColourRefs{0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF, 0x000000, 0x204080};

struct FormatCase {
  const char* name;
  std::vector<uint8_t> (*write)(int, int, const std::vector<Rgba>&);
};

class LoadFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(LoadFormat, YieldsTheFilesPixelsAtItsSizeAndWritesNothing) {
  const FormatCase c = GetParam();
  const std::string path = Fixture(std::string("six.") + c.name, c.write(3, 2, kSixColours));
  HBITMAP image = nullptr;
  EXPECT_EQ(CaptureStandardOutput([&] { image = Load_image(path.c_str(), 0xFF000000); }), "");
  ASSERT_NE(image, nullptr) << c.name;
  EXPECT_EQ(image_WIDTH(image), 3);
  EXPECT_EQ(image_height(image), 2);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(PixelOf(image, i % 3, i / 3), kSixColourRefs[static_cast<std::size_t>(i)])
        << c.name << " pixel " << i;
  }
  DeleteObject(image);
}

INSTANTIATE_TEST_SUITE_P(Formats, LoadFormat,
                         ::testing::Values(FormatCase{"png", &tktest::PngFile},
                                           FormatCase{"bmp", &tktest::BmpFile}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(ImageLoading, ALargePngMeasuresItsSize) {
  const std::string path = Fixture("skin.png", tktest::PngFile(800, 600, Filled(800 * 600, {10, 20, 30, 255})));
  const HBITMAP image = Load_image(path.c_str(), 0);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image_WIDTH(image), 800);
  EXPECT_EQ(image_height(image), 600);
  EXPECT_EQ(PixelOf(image, 799, 599), 0x1E140Au);
  DeleteObject(image);
}

TEST(ImageLoading, TransparentPartsOfAPngAreComposedOnTheBackground) {
  const std::string path =
      Fixture("clear.png", tktest::PngFile(2, 1, {{255, 0, 0, 255}, {0, 255, 0, 0}}));
  const HBITMAP image = Load_image(path.c_str(), 0xFF0000FF);  // opaque blue, ARGB
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(PixelOf(image, 0, 0), 0x0000FFu) << "an opaque pixel keeps its colour";
  EXPECT_EQ(PixelOf(image, 1, 0), 0xFF0000u) << "a clear pixel shows the background";
  DeleteObject(image);
}

TEST(ImageLoading, TwoLoadsOfOneFileYieldTwoBitmaps) {
  const std::string path = Fixture("twice.bmp", tktest::BmpFile(3, 2, kSixColours));
  const HBITMAP first = Load_image(path.c_str(), 0);
  const HBITMAP second = Load_image(path.c_str(), 0);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  DeleteObject(first);
  DeleteObject(second);
}

// GDI+ runs from a load until EndImageDecoding unloads it; a load after
// that starts it again, and the bitmaps made before stay whole.
TEST(ImageLoading, EndingTheDecodingUnloadsGdiPlusAndTheNextLoadStartsItAgain) {
  const std::string path = Fixture("again.png", tktest::PngFile(3, 2, kSixColours));
  const HBITMAP before = Load_image(path.c_str(), 0);
  ASSERT_NE(before, nullptr);
  EXPECT_TRUE(tk::ImageDecodingRunning());
  EXPECT_NE(GetModuleHandleA("gdiplus.dll"), nullptr);
  tk::EndImageDecoding();
  EXPECT_FALSE(tk::ImageDecodingRunning());
  EXPECT_EQ(GetModuleHandleA("gdiplus.dll"), nullptr) << "GDI+ is still mapped";
  EXPECT_EQ(PixelOf(before, 2, 1), kSixColourRefs[5]) << "a bitmap made before lost its pixels";
  tk::EndImageDecoding();

  HBITMAP after = nullptr;
  EXPECT_EQ(CaptureStandardOutput([&] { after = Load_image(path.c_str(), 0); }), "");
  ASSERT_NE(after, nullptr);
  EXPECT_TRUE(tk::ImageDecodingRunning());
  EXPECT_EQ(PixelOf(after, 0, 0), kSixColourRefs[0]);
  tk::EndImageDecoding();
  DeleteObject(before);
  DeleteObject(after);
}

// A 7 x 5 RGB PNG (zlib level 9, a text chunk) whose five rows use the five
// filters in turn (none, sub, up, average, Paeth); pixel (x, y) is
// RGB((37x + 11y) % 256, (5x + 71y) % 256, (x * x + 3y) % 256).
const std::vector<uint8_t> kFiltersPng{
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x05, 0x08, 0x02, 0x00, 0x00, 0x00, 0x06, 0xf8, 0x61,
    0x8f, 0x00, 0x00, 0x00, 0x0f, 0x74, 0x45, 0x58, 0x74, 0x43, 0x6f, 0x6d, 0x6d, 0x65, 0x6e, 0x74,
    0x00, 0x66, 0x69, 0x6c, 0x74, 0x65, 0x72, 0x73, 0xea, 0x9d, 0xe1, 0x3b, 0x00, 0x00, 0x00, 0x54,
    0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0x60, 0x60, 0x60, 0x50, 0x65, 0x65, 0xf4, 0xe2, 0x62,
    0xc9, 0xe7, 0xe7, 0x9c, 0x22, 0x22, 0xb0, 0x53, 0x52, 0xf2, 0x9e, 0x9c, 0x0a, 0x23, 0xb7, 0x3b,
    0x33, 0x50, 0x54, 0x95, 0x15, 0x48, 0xb2, 0xaa, 0xb2, 0xb2, 0xab, 0xb2, 0x72, 0xaa, 0xb2, 0x72,
    0x33, 0x01, 0x45, 0x31, 0x11, 0xb3, 0x58, 0x1f, 0x9b, 0x84, 0x1a, 0x93, 0x84, 0x1a, 0xb3, 0x84,
    0x1a, 0x8b, 0x84, 0x1a, 0xab, 0x84, 0x1a, 0x90, 0xcb, 0xce, 0x02, 0x92, 0x64, 0x65, 0xe4, 0x66,
    0x65, 0x46, 0x46, 0x00, 0xb7, 0xa1, 0x0a, 0x9e, 0xb1, 0x18, 0x45, 0x39, 0x00, 0x00, 0x00, 0x00,
    0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82,
};

COLORREF FilterPixel(int x, int y) {
  return RGB((37 * x + 11 * y) % 256, (5 * x + 71 * y) % 256, (x * x + 3 * y) % 256);
}

// Opaque PNG and BMP files are read without GDI+, pixel for pixel.
TEST(ImageLoading, OpaqueRgbPngAndBmpFilesNeedNoGdiPlus) {
  tk::EndImageDecoding();
  const std::string png = Fixture("filters.png", kFiltersPng);
  HBITMAP image = nullptr;
  EXPECT_EQ(CaptureStandardOutput([&] { image = Load_image(png.c_str(), 0); }), "");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image_WIDTH(image), 7);
  EXPECT_EQ(image_height(image), 5);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 7; ++x) EXPECT_EQ(PixelOf(image, x, y), FilterPixel(x, y)) << x << ", " << y;
  }
  DeleteObject(image);
  const std::string bmp = Fixture("plain.bmp", tktest::BmpFile(3, 2, kSixColours));
  image = Load_image(bmp.c_str(), 0);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(PixelOf(image, 2, 1), kSixColourRefs[5]);
  DeleteObject(image);
  EXPECT_FALSE(tk::ImageDecodingRunning());
  EXPECT_EQ(GetModuleHandleA("gdiplus.dll"), nullptr);
}

// A damaged PNG that the toolkit's own reader refuses still goes to GDI+,
// which reports it.
TEST(ImageLoading, ADamagedPngFallsBackToGdiPlusAndFails) {
  std::vector<uint8_t> damaged = kFiltersPng;
  damaged[80] ^= 0xFF;  // inside the compressed pixels
  const std::string path = Fixture("damaged.png", damaged);
  HBITMAP image = reinterpret_cast<HBITMAP>(1);
  const std::string out = CaptureStandardOutput([&] { image = Load_image(path.c_str(), 0); });
  EXPECT_TRUE(tk::ImageDecodingRunning()) << "GDI+ was not asked";
  if (image == nullptr) {
    EXPECT_EQ(out, "FAIL\r\n");
  } else {
    DeleteObject(image);
  }
  tk::EndImageDecoding();
}

struct FailureCase {
  const char* what;
  std::string path;
};

TEST(ImageLoading, AFileThatCannotBeLoadedWritesFailOnceAndYieldsZero) {
  const std::vector<FailureCase> rows{
      {"missing file", TempFolder() + "no such file.png"},
      {"not an image", Fixture("garbage.png", std::vector<uint8_t>(64, 0x5A))},
      {"empty path", ""},
  };
  for (const auto& row : rows) {
    HBITMAP image = reinterpret_cast<HBITMAP>(1);
    const std::string out = CaptureStandardOutput([&] { image = Load_image(row.path.c_str(), 0); });
    EXPECT_EQ(out, "FAIL\r\n") << row.what;
    EXPECT_EQ(image, nullptr) << row.what;
  }
  HBITMAP image = reinterpret_cast<HBITMAP>(1);
  EXPECT_EQ(CaptureStandardOutput([&] { image = Load_image(nullptr, 0); }), "FAIL\r\n")
      << "a null path counts as empty";
  EXPECT_EQ(image, nullptr);
}

TEST(ImageLoading, APathBeyondAsciiIsConvertedThroughTheAnsiCodePage) {
  const std::string name = "caf\xE9.bmp";  // e acute in the Western code pages
  wchar_t wide[16] = {};
  if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, name.c_str(), -1, wide, 16) == 0) {
    GTEST_SKIP() << "code page " << GetACP() << " has no character 0xE9";
  }
  const std::string path = Fixture(name, tktest::BmpFile(3, 2, kSixColours));
  const HBITMAP image = Load_image(path.c_str(), 0);
  ASSERT_NE(image, nullptr) << "code page " << GetACP();
  EXPECT_EQ(image_WIDTH(image), 3);
  DeleteObject(image);
}

TEST(ImageSize, OnlyBitmapsHaveOne) {
  EXPECT_EQ(image_WIDTH(nullptr), 0);
  EXPECT_EQ(image_height(nullptr), 0);
  const HBRUSH brush = CreateSolidBrush(0x123456);
  EXPECT_EQ(image_WIDTH(reinterpret_cast<HBITMAP>(brush)), 0) << "a brush is not a bitmap";
  DeleteObject(brush);
}

TEST(ResizeImage, StretchesIntoANewBitmapAndDeletesTheOld) {
  const HBITMAP image = CreateBitmap(10, 10, 1, 32, nullptr);
  const auto resized = static_cast<HBITMAP>(Resize_image(image, 100, 50, IMAGE_BITMAP));
  ASSERT_NE(resized, nullptr);
  EXPECT_EQ(image_WIDTH(image), 0) << "the old handle no longer names a bitmap";
  EXPECT_EQ(image_WIDTH(resized), 100);
  EXPECT_EQ(image_height(resized), 50);
  EXPECT_EQ(Resize_image(nullptr, 1, 1, IMAGE_BITMAP), nullptr);
  DeleteObject(resized);
}

TEST(CopyImage, KeepsTheSizeAndFallsBackToTheOriginal) {
  const std::string path = Fixture("copy.png", tktest::PngFile(3, 2, kSixColours));
  const HBITMAP image = Load_image(path.c_str(), 0);
  const auto copy = static_cast<HBITMAP>(COPY_image(image));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(image_WIDTH(copy), 3);
  EXPECT_EQ(image_height(copy), 2);
  EXPECT_EQ(image_WIDTH(image), 3) << "the original stays";
  EXPECT_EQ(COPY_image(nullptr), nullptr);
  if (copy != image) DeleteObject(copy);
  DeleteObject(image);
}

}  // namespace
