// The program at the display scale of its session (96, 120, 144 or 192 DPI, one
// Wine prefix each): both windows, their outlines and every gadget at their
// 96-DPI places times DPI / 96, every text inside its box in the gadget's
// font, and the skin painted pixel for pixel.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/controls/gadget_numbers.h"
#include "app/ui/e2e/program_fixture.h"
#include "app/ui/windows/skin/display_scale.h"
#include "app/ui/windows/skin/skin_layout.h"
#include "app/ui/windows/skin/skin_scale.h"
#include "app/ui/windows/skin/window_shapes.h"
#include "toolkit/testing/pump.h"
#include "toolkit/testing/screenshot.h"
#include "toolkit/windows/images.h"

namespace tktest {
namespace {

using Scale = ProgramTest;

struct Place {
  int number;
  pb::skin::Box box;
};

constexpr Place kMainPlaces[] = {
    {pb::kLoginList, pb::skin::kLoginList},       {pb::kSearchField, pb::skin::kSearchField},
    {pb::kAddButton, pb::skin::kAddButton},       {pb::kEditButton, pb::skin::kEditButton},
    {pb::kDeleteButton, pb::skin::kDeleteButton}, {pb::kMinimiseButton, pb::skin::kMinimiseButton},
    {pb::kCloseButton, pb::skin::kCloseButton},
};

constexpr Place kEditorPlaces[] = {
    {pb::kLoginField, pb::skin::kLoginField},       {pb::kPasswordField, pb::skin::kPasswordField},
    {pb::kLoginLabel, pb::skin::kLoginLabel},       {pb::kPasswordLabel, pb::skin::kPasswordLabel},
    {pb::kRandomButton, pb::skin::kRandomButton},   {pb::kConfirmButton, pb::skin::kConfirmButton},
    {pb::kCloseMark, pb::skin::kCloseMark},         {pb::kMessageLine, pb::skin::kMessageLine},
};

// The session's display scale, as the program reads it too.
int SessionDpi() {
  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

// A length of the layout at the session's scale, exact to one pixel.
void ExpectScaled(long actual, int base, int dpi, const char* what) {
  const double expected = static_cast<double>(base) * dpi / pb::skin::kBaseDpi;
  EXPECT_LE(std::abs(static_cast<double>(actual) - expected), 1.0)
      << what << ": " << actual << " px where " << base << " px at 96 DPI make " << expected;
}

void ExpectWindowScaled(HWND window, int width, int height, const pb::skin::WindowShape& shape,
                        const Place* places, std::size_t count, int dpi) {
  RECT frame{};
  GetWindowRect(window, &frame);
  ExpectScaled(frame.right - frame.left, width, dpi, "window width");
  ExpectScaled(frame.bottom - frame.top, height, dpi, "window height");
  // The outline: the box around the window's region.
  RECT outline{};
  EXPECT_EQ(GetWindowRgnBox(window, &outline), COMPLEXREGION) << "the window has no outline";
  ExpectScaled(outline.left, shape.bounds.left, dpi, "outline left");
  ExpectScaled(outline.top, shape.bounds.top, dpi, "outline top");
  ExpectScaled(outline.right, shape.bounds.right, dpi, "outline right");
  ExpectScaled(outline.bottom, shape.bounds.bottom, dpi, "outline bottom");
  for (std::size_t i = 0; i < count; ++i) {
    const Place& place = places[i];
    SCOPED_TRACE("gadget " + std::to_string(place.number) + " at " + std::to_string(dpi) + " DPI");
    const HWND gadget = GetDlgItem(window, place.number);
    RECT rect{};
    ASSERT_TRUE(GetWindowRect(gadget, &rect)) << "no such gadget";
    ExpectScaled(rect.left - frame.left, place.box.x, dpi, "left");
    ExpectScaled(rect.top - frame.top, place.box.y, dpi, "top");
    ExpectScaled(rect.right - rect.left, place.box.width, dpi, "width");
    if (place.number == pb::kLoginList) {
      // A list box shows whole rows only: it gives up what is left of its
      // box below the last whole row, at 96 DPI as at any other, but no
      // more: as many rows of its font as its box holds.
      const auto row = static_cast<long>(SendMessageA(gadget, LB_GETITEMHEIGHT, 0, 0));
      RECT client{};
      GetClientRect(gadget, &client);
      EXPECT_LE(rect.bottom - rect.top, pb::skin::Scaled(place.box.height, dpi))
          << "the list outgrew its box";
      ASSERT_GT(row, 0);
      EXPECT_EQ(client.bottom % row, 0) << "a row of " << row << " px is cut by the list's foot";
      const long edges = rect.bottom - rect.top - client.bottom;
      const long box = pb::skin::Scaled(place.box.height, dpi);
      EXPECT_EQ(client.bottom / row, (box - edges) / row)
          << "the list shows fewer rows of " << row << " px than its box of " << box << " holds";
    } else {
      ExpectScaled(rect.bottom - rect.top, place.box.height, dpi, "height");
    }
  }
}

TEST_F(Scale, WindowsAndGadgetsGrowWithTheDisplayScale) {
  const int dpi = SessionDpi();
  StartBook({"alice", "secret1"});
  ExpectWindowScaled(Main(), pb::skin::kMainWidth, pb::skin::kMainHeight, pb::skin::MainWindowShape(),
                     kMainPlaces, std::size(kMainPlaces), dpi);
  const HWND editor = OpenEditorWith(pb::kAddButton);
  ASSERT_NE(editor, nullptr);
  ExpectWindowScaled(editor, pb::skin::kEditorWidth, pb::skin::kEditorHeight,
                     pb::skin::EditorWindowShape(), kEditorPlaces, std::size(kEditorPlaces), dpi);
}

struct Text {
  int number;
  // What the gadget shows at its widest: its own text, or for a field a
  // line of the tallest letters and for the message line its longest one.
  const char* text;
  // The gadget's font: Arial italic of this many points at the session's
  // scale.  Another process cannot read a font handle, so the test makes
  // the font the program makes, by the program's own function.
  int points;
};

constexpr Text kMainTexts[] = {{pb::kSearchField, "Wyg", 10}, {pb::kLoginList, "Wyg", 10}};
constexpr Text kEditorTexts[] = {
    {pb::kLoginField, "Wyg", 12},
    {pb::kPasswordField, "Wyg", 12},
    {pb::kLoginLabel, "Login:", 10},
    {pb::kPasswordLabel, "Password:", 10},
    {pb::kCloseMark, "X", 10},
    {pb::kMessageLine, "This username already exists!", 10},
};

// The size `text` takes in its font, its height the font's whole line
// (ascent and descent).
SIZE TextSize(const Text& text, int dpi) {
  const HFONT font = pb::ArialItalicAtDpi(text.points, dpi);
  const HDC screen = GetDC(nullptr);
  const HGDIOBJ before = SelectObject(screen, font);
  SIZE size{};
  GetTextExtentPoint32A(screen, text.text, static_cast<int>(std::strlen(text.text)), &size);
  TEXTMETRICA metrics{};
  GetTextMetricsA(screen, &metrics);
  size.cy = metrics.tmHeight;
  SelectObject(screen, before);
  ReleaseDC(nullptr, screen);
  DeleteObject(font);
  return size;
}

void ExpectTextsFit(HWND window, const Text* texts, std::size_t count, int dpi) {
  for (std::size_t i = 0; i < count; ++i) {
    const Text& text = texts[i];
    SCOPED_TRACE("gadget " + std::to_string(text.number) + " at " + std::to_string(dpi) + " DPI");
    const HWND gadget = GetDlgItem(window, text.number);
    RECT client{};
    ASSERT_TRUE(GetClientRect(gadget, &client)) << "no such gadget";
    const SIZE size = TextSize(text, dpi);
    EXPECT_LE(size.cx, client.right) << "\"" << text.text << "\" is cut at the right";
    // A list's text goes into its rows.
    const long height = text.number == pb::kLoginList
                            ? static_cast<long>(SendMessageA(gadget, LB_GETITEMHEIGHT, 0, 0))
                            : client.bottom;
    EXPECT_LE(size.cy, height) << "\"" << text.text << "\" is cut at the foot";
  }
}

TEST_F(Scale, EveryTextFitsItsBox) {
  const int dpi = SessionDpi();
  StartBook({"alice", "secret1"});
  ExpectTextsFit(Main(), kMainTexts, std::size(kMainTexts), dpi);
  const HWND editor = OpenEditorWith(pb::kAddButton);
  ASSERT_NE(editor, nullptr);
  ExpectTextsFit(editor, kEditorTexts, std::size(kEditorTexts), dpi);
}

// Every password the editor's random button makes is shown whole in the
// password field: fifteen of the generator's widest character, in the
// field's font, fit between the field's margins.
TEST_F(Scale, TheWidestGeneratedPasswordFitsItsField) {
  const int dpi = SessionDpi();
  StartBook({});
  const HWND editor = OpenEditorWith(pb::kAddButton);
  ASSERT_NE(editor, nullptr);
  const HWND field = GetDlgItem(editor, pb::kPasswordField);
  const HFONT font = pb::ArialItalicAtDpi(12, dpi);
  const HDC screen = GetDC(nullptr);
  const HGDIOBJ before = SelectObject(screen, font);
  constexpr std::string_view kAlphabet =
      "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  std::string widest;
  long widestWidth = 0;
  for (const char c : kAlphabet) {
    const std::string password(15, c);
    SIZE size{};
    GetTextExtentPoint32A(screen, password.c_str(), 15, &size);
    if (size.cx > widestWidth) {
      widestWidth = size.cx;
      widest = password;
    }
  }
  SelectObject(screen, before);
  ReleaseDC(nullptr, screen);
  DeleteObject(font);
  RECT client{};
  ASSERT_TRUE(GetClientRect(field, &client));
  const auto margins = static_cast<DWORD>(SendMessageA(field, EM_GETMARGINS, 0, 0));
  const long room = client.right - LOWORD(margins) - HIWORD(margins);
  EXPECT_LE(widestWidth, room) << "\"" << widest << "\" is " << widestWidth
                               << " px wide, the password field has room for " << room
                               << " px at " << dpi << " DPI";
}

// The pixels of a bitmap, or of a part of the screen, as 0x00RRGGBB values
// row by row.
class Pixels {
 public:
  // `width` x `height` pixels from (x, y) of `source`, a device context.
  Pixels(HDC source, int x, int y, int width, int height) : width_(width), pixels_(
      static_cast<std::size_t>(width) * height) {
    const HDC memory = CreateCompatibleDC(source);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const HBITMAP copy = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ before = SelectObject(memory, copy);
    BitBlt(memory, 0, 0, width, height, source, x, y, SRCCOPY);
    GdiFlush();
    const auto* words = static_cast<const DWORD*>(bits);
    for (std::size_t i = 0; i < pixels_.size(); ++i) pixels_[i] = words[i] & 0xFFFFFF;
    SelectObject(memory, before);
    DeleteObject(copy);
    DeleteDC(memory);
  }
  DWORD At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

 private:
  int width_;
  std::vector<DWORD> pixels_;
};

// The file the main window's skin is drawn from at each DPI the tests run
// at: the picture drawn for that scale.
struct SkinFile {
  int dpi;
  const char* path;
};
constexpr SkinFile kSkinFiles[] = {
    {96, PB_DATA_DIR "\\Forms.png"},
    {120, PB_DATA_DIR "\\Forms@125.png"},
    {144, PB_DATA_DIR "\\Forms@150.png"},
    {192, PB_DATA_DIR "\\Forms@200.png"},
};

// Whether the screen's `width` x `height` pixels from `origin` come to
// satisfy `matches` before the deadline.
template <typename Matches>
bool ShownOnceMatching(HDC screen, POINT origin, int width, int height, Matches matches) {
  return PumpUntil([&] {
    return matches(Pixels(screen, origin.x, origin.y, width, height));
  });
}

// The skin stays sharp: where the main window shows nothing but its skin
// (the header with its title and sign, whose edges are the finest the skin
// has), the screen shows the picture drawn for the session's scale pixel
// for pixel, not a stretch of another; at 96 DPI that is data\Forms.png.
TEST_F(Scale, TheSkinIsThePictureDrawnForTheScale) {
  const int dpi = SessionDpi();
  const SkinFile* file = nullptr;
  for (const SkinFile& candidate : kSkinFiles) {
    if (candidate.dpi == dpi) file = &candidate;
  }
  ASSERT_NE(file, nullptr) << "no skin file is named for " << dpi << " DPI";
  StartBook({});
  const HBITMAP skin = Load_image(file->path, 0);
  ASSERT_NE(skin, nullptr) << file->path << " cannot be read";
  // Header: x 180 to 480, y 138 to 160 at 100 %, below the dip between
  // the wave and the dome and above the seam; no gadget lies there.
  constexpr int kLeft = 180, kTop = 138, kWidth = 300, kHeight = 22;
  const int width = pb::skin::Scaled(kLeft + kWidth, dpi) - pb::skin::Scaled(kLeft, dpi);
  const int height = pb::skin::Scaled(kTop + kHeight, dpi) - pb::skin::Scaled(kTop, dpi);
  const HDC screen = GetDC(nullptr);
  const HDC picture = CreateCompatibleDC(screen);
  const HGDIOBJ before = SelectObject(picture, skin);
  const Pixels expected(picture, pb::skin::Scaled(kLeft, dpi), pb::skin::Scaled(kTop, dpi), width,
                        height);
  SelectObject(picture, before);
  DeleteDC(picture);
  DrawNow(Main());
  int wrong = 0;
  EXPECT_TRUE(ShownOnceMatching(screen, At(Main(), pb::skin::Scaled(kLeft, dpi),
                                                   pb::skin::Scaled(kTop, dpi)),
                                width, height, [&](const Pixels& shown) {
    wrong = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) wrong += shown.At(x, y) != expected.At(x, y) ? 1 : 0;
    }
    return wrong == 0;
  })) << wrong << " of " << width * height << " screen pixels differ from " << file->path;
  ReleaseDC(nullptr, screen);
  DeleteObject(skin);
}

// A known edge stays sharp at every scale: the seam under the header, a
// dark line one pixel high at 100 % (row 163), is at each scale the rows
// that row becomes, of exactly its colour, between rows of other colours
// (the header's violet above, a pale line below), where a stretch of a
// picture drawn for another scale blends it into its neighbours.
TEST_F(Scale, TheSeamUnderTheHeaderIsSharp) {
  const int dpi = SessionDpi();
  StartBook({});
  constexpr int kColumn = 300, kSeam = 163;
  constexpr DWORD kDark = 0x46'1E'96;
  // The row above the seam, the seam's rows and the row below it.
  const int top = pb::skin::Scaled(kSeam, dpi) - 1;
  const int rows = pb::skin::Scaled(kSeam + 1, dpi) - top + 1;
  const HDC screen = GetDC(nullptr);
  DrawNow(Main());
  std::string shownColours;
  EXPECT_TRUE(ShownOnceMatching(screen, At(Main(), pb::skin::Scaled(kColumn, dpi), top), 1, rows,
                                [&](const Pixels& shown) {
    shownColours.clear();
    bool sharp = true;
    for (int y = 0; y < rows; ++y) {
      char colour[16];
      std::snprintf(colour, sizeof colour, " %06lX", static_cast<unsigned long>(shown.At(0, y)));
      shownColours += colour;
      const bool seam = y > 0 && y < rows - 1;
      sharp = sharp && (shown.At(0, y) == kDark) == seam;
    }
    return sharp;
  })) << "rows " << top << " to " << top + rows - 1 << " at " << dpi << " DPI show"
      << shownColours << ", not one other colour, " << rows - 2 << " x 461E96, one other colour";
  ReleaseDC(nullptr, screen);
}

}  // namespace
}  // namespace tktest
