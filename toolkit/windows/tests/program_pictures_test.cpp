// The program's own pictures under data\ (every skin and button, at each
// scale they are drawn for) are all files the toolkit reads itself, so the
// program starts at any display scale without loading GDI+; each drawing
// is as large as its 100 % picture at that scale.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/windows/simple_pictures.h"

namespace {

constexpr const char* kPictures[] = {
    "Forms.png", "Forms2.png", "min.bmp",    "min1.bmp",   "close.bmp",  "close1.bmp",
    "add.bmp",   "Add1.bmp",   "Edit.bmp",   "Edit1.bmp",  "Delete.bmp", "Delete1.bmp",
    "Random.bmp", "Random1.bmp", "Ok.bmp",   "Ok1.bmp",
};

struct Scale {
  const char* suffix;  // before the extension
  int dpi;
};
constexpr Scale kScales[] = {{"@125", 120}, {"@150", 144}, {"@200", 192}};

std::optional<tk::SimplePicture> Read(const std::string& name) {
  std::ifstream file(std::string(PB_DATA_DIR) + "/" + name, std::ios::binary);
  if (!file) return std::nullopt;
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                   std::istreambuf_iterator<char>()};
  return tk::ReadSimplePicture(bytes);
}

// As the program scales a length of the layout (app/ui/windows/skin/skin_scale.h).
int32_t Scaled(int32_t length, int dpi) { return (length * dpi + 48) / 96; }

TEST(ProgramPictures, EveryScaleOfEveryPictureIsReadWithoutGdiPlus) {
  for (const char* name : kPictures) {
    SCOPED_TRACE(name);
    const auto base = Read(name);
    ASSERT_TRUE(base.has_value()) << "the toolkit cannot read the 100 % picture";
    for (const Scale& scale : kScales) {
      std::string scaled(name);
      scaled.insert(scaled.rfind('.'), scale.suffix);
      const auto picture = Read(scaled);
      ASSERT_TRUE(picture.has_value()) << "the toolkit cannot read " << scaled;
      EXPECT_EQ(picture->width, Scaled(base->width, scale.dpi)) << scaled;
      EXPECT_EQ(picture->height, Scaled(base->height, scale.dpi)) << scaled;
    }
  }
}

}  // namespace
