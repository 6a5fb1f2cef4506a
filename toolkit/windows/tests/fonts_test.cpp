// LOADFONT on the suite's 96 pixels-per-inch display, and the default font.
#include <gtest/gtest.h>

#include <string>

#include "toolkit/windows/fonts.h"

namespace {

struct FontCase {
  int32_t points;
  int32_t angle;
  int32_t bold;
  int32_t italic;
  int32_t underline;
  int32_t strikeOut;
  LONG height;
  LONG weight;
};

class LoadFont : public ::testing::TestWithParam<FontCase> {};

TEST_P(LoadFont, MakesTheFontDescribed) {
  const FontCase c = GetParam();
  const HFONT font = LOADFONT("Arial", c.points, c.angle, c.bold, c.italic, c.underline, c.strikeOut);
  ASSERT_NE(font, nullptr);
  LOGFONTA description{};
  ASSERT_EQ(GetObjectA(font, sizeof(description), &description), static_cast<int>(sizeof(description)));
  EXPECT_EQ(description.lfHeight, c.height) << c.points << " points";
  EXPECT_EQ(description.lfWidth, 0);
  // Tenths of a degree, in 32 bits that wrap for any angle passed.
  EXPECT_EQ(description.lfEscapement,
            static_cast<LONG>(static_cast<uint32_t>(static_cast<int64_t>(c.angle) * 10)));
  EXPECT_EQ(description.lfOrientation, 0);
  EXPECT_EQ(description.lfWeight, c.weight) << "bold " << c.bold;
  // The flags reach the font as passed in: their low byte, not 0 or 1.
  EXPECT_EQ(description.lfItalic, static_cast<BYTE>(c.italic)) << "italic " << c.italic;
  EXPECT_EQ(description.lfUnderline, static_cast<BYTE>(c.underline)) << "underline " << c.underline;
  EXPECT_EQ(description.lfStrikeOut, static_cast<BYTE>(c.strikeOut)) << "strike-out " << c.strikeOut;
  EXPECT_EQ(description.lfCharSet, DEFAULT_CHARSET);
  EXPECT_EQ(description.lfPitchAndFamily, 0);
  EXPECT_EQ(std::string(description.lfFaceName), "Arial");
}

INSTANTIATE_TEST_SUITE_P(Fonts, LoadFont,
                         ::testing::Values(FontCase{10, 0, 0, 1, 0, 0, -13, FW_NORMAL},
                                           FontCase{10, 0, 1, 0, 0, 0, -13, FW_BOLD},
                                           FontCase{10, 0, 2, 0, 0, 0, -13, FW_NORMAL},
                                           FontCase{12, 90, 0, 0, 1, 1, -16, FW_NORMAL},
                                           FontCase{72, 0, 0, 0, 0, 0, -96, FW_NORMAL},
                                           FontCase{10, 0, 0, 2, 256, 3, -13, FW_NORMAL},
                                           FontCase{10, 300000000, 257, 0, 0, 0, -13, FW_NORMAL}));

TEST(DefaultFont, IsSetAndClearedThroughNumberMinusOne) {
  EXPECT_EQ(GGF(), nullptr) << "none at start";
  const HFONT font = LOADFONT("Arial", 10, 0, 0, 0, 0, 0);
  EXPECT_EQ(SETGADGETFONT(-1, font), 0);
  EXPECT_EQ(GGF(), font);
  EXPECT_EQ(SETGADGETFONT(-1, reinterpret_cast<HFONT>(-1)), 0);
  EXPECT_EQ(GGF(), nullptr);
}

}  // namespace
