// Top-level windows: a class of their own per window, placing, centring,
// resizing, background colours and images, enabling and closing.  Hidden
// windows throughout; showing, raising and the fatal path are in
// desktop_test.cpp.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/events/window_procedure.h"
#include "toolkit/windows/class_name.h"
#include "toolkit/windows/control_class.h"
#include "toolkit/windows/gadget_lifetime.h"
#include "toolkit/windows/gadget_registry.h"
#include "toolkit/windows/gadgets.h"
#include "toolkit/windows/images.h"
#include "toolkit/windows/tests/window_fixture.h"
#include "toolkit/windows/top_window.h"
#include "toolkit/windows/window_colour.h"

namespace {

using tktest::ToolkitWindow;

int ClassNumber(HWND window) {
  const std::string name = tk::ClassNameOf(window);
  EXPECT_TRUE(name.starts_with("CLASSCLASS_")) << name;
  return std::stoi(name.substr(11));
}

RECT WindowRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

TEST(OpenWindow, EachOpeningRegistersTheNextClassEvenAfterAClose) {
  const HWND first = OpenWindow("", 0, 0, 100, 100, WS_POPUP, 0);
  const HWND second = OpenWindow("", 0, 0, 100, 100, WS_POPUP, 0);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  const int n = ClassNumber(first);
  EXPECT_EQ(ClassNumber(second), n + 1);
  EXPECT_TRUE(Close_Window(second));
  const HWND third = OpenWindow("", 0, 0, 100, 100, WS_POPUP, 0);
  EXPECT_EQ(ClassNumber(third), n + 2) << "a closed window's class is never reused";
  Close_Window(third);
  Close_Window(first);
  EXPECT_FALSE(Close_Window(first)) << "a closed window cannot be destroyed again";
  tktest::Flush();
}

TEST(OpenWindow, RegistersTheClassFieldsAndCreatesTheWindowAsAsked) {
  const HWND window = OpenWindow("Title", 30, 40, 320, 240, WS_POPUP | WS_CAPTION, WS_EX_TOOLWINDOW);
  ASSERT_NE(window, nullptr) << "error " << GetLastError();
  EXPECT_EQ(GETGURRENTAL(), window) << "the new window is the current gadget list";
  EXPECT_EQ(tktest::WindowText(window), "Title");
  const RECT rect = WindowRect(window);
  EXPECT_EQ(rect.left, 30);
  EXPECT_EQ(rect.top, 40);
  EXPECT_EQ(rect.right - rect.left, 320);
  EXPECT_EQ(rect.bottom - rect.top, 240);
  EXPECT_EQ(GetWindowLongA(window, GWL_STYLE) & (WS_POPUP | WS_CAPTION | WS_VISIBLE),
            WS_POPUP | WS_CAPTION) << "not shown unless WS_VISIBLE";
  EXPECT_TRUE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);

  const std::string name = tk::ClassNameOf(window);
  WNDCLASSEXA info{};
  info.cbSize = sizeof(info);
  ASSERT_TRUE(GetClassInfoExA(GetModuleHandleA(nullptr), name.c_str(), &info)) << name;
  EXPECT_EQ(info.cbSize, 48u);
  EXPECT_EQ(info.style, static_cast<UINT>(CS_VREDRAW | CS_HREDRAW));
  EXPECT_EQ(info.lpfnWndProc, &FBGUIWINPROC);
  EXPECT_EQ(info.cbClsExtra, 0);
  EXPECT_EQ(info.cbWndExtra, 0);
  EXPECT_EQ(info.hCursor, LoadCursorA(nullptr, IDC_ARROW));
  EXPECT_EQ(info.hIcon, LoadIconA(nullptr, IDI_APPLICATION));
  EXPECT_EQ(info.hbrBackground, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  EXPECT_EQ(info.lpszMenuName, nullptr);
  Close_Window(window);
  tktest::Flush();
}

TEST(OpenWindow, AWindowThatCannotBeCreatedYieldsZeroAndClearsTheGadgetList) {
  ToolkitWindow before;
  ASSERT_EQ(GETGURRENTAL(), before.get());
  // A child style without a parent: the class registers, the window does not.
  EXPECT_EQ(OpenWindow("", 0, 0, 10, 10, WS_CHILD, 0), nullptr);
  EXPECT_EQ(GETGURRENTAL(), nullptr);
  const std::string name = "CLASSCLASS_" + std::to_string(ClassNumber(before.get()) + 1);
  WNDCLASSEXA info{};
  info.cbSize = sizeof(info);
  EXPECT_FALSE(GetClassInfoExA(GetModuleHandleA(nullptr), name.c_str(), &info))
      << name << " stays registered without its window";
}

struct CentreCase {
  int width;
  int height;
  int x;
  int y;
};

class Centre : public ::testing::TestWithParam<CentreCase> {};

TEST_P(Centre, HalvesScreenAndWindowEachRoundingDown) {
  const CentreCase c = GetParam();
  ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024) << "the suite's display is 1024 x 768";
  ASSERT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
  ToolkitWindow window(c.width, c.height, WS_POPUP);
  EXPECT_EQ(CENTERWINDOW(window.get()), 1);
  const RECT rect = WindowRect(window.get());
  EXPECT_EQ(rect.left, c.x) << c.width << " x " << c.height;
  EXPECT_EQ(rect.top, c.y) << c.width << " x " << c.height;
  EXPECT_EQ(rect.right - rect.left, c.width) << "the size is kept";
  EXPECT_EQ(rect.bottom - rect.top, c.height);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Centre,
                         ::testing::Values(CentreCase{800, 600, 112, 84}, CentreCase{801, 601, 112, 84},
                                           CentreCase{300, 200, 362, 284},
                                           CentreCase{1024, 768, 0, 0},
                                           CentreCase{1101, 901, -38, -66}));

TEST(Centre, YieldsZeroWithoutAWindow) { EXPECT_EQ(CENTERWINDOW(nullptr), 0); }

struct ResizeCase {
  int dx;  // added to the current left edge, or kKeep
  int y;
  int width;
  int height;
  RECT expected;  // left, top, width, height
};
constexpr int kKeep = tk::kKeepCoordinate;
static_assert(kKeep == 999999, "the keep value is part of RESIZEWINDOW's contract");

class Resize : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(Resize, KeepsWhatIsGivenAs999999) {
  const ResizeCase c = GetParam();
  const HWND window = OpenWindow("", 200, 100, 300, 200, WS_POPUP, 0);
  const int x = c.dx == kKeep ? kKeep : WINDOWX(window) + c.dx;
  EXPECT_TRUE(RESIZEWINDOW(window, x, c.y, c.width, c.height));
  const RECT rect = WindowRect(window);
  EXPECT_EQ(rect.left, c.expected.left);
  EXPECT_EQ(rect.top, c.expected.top);
  EXPECT_EQ(rect.right - rect.left, c.expected.right);
  EXPECT_EQ(rect.bottom - rect.top, c.expected.bottom);
  Close_Window(window);
  tktest::Flush();
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, Resize,
    ::testing::Values(ResizeCase{-30, kKeep, kKeep, kKeep, {170, 100, 300, 200}},
                      ResizeCase{kKeep, kKeep, kKeep, kKeep, {200, 100, 300, 200}},
                      ResizeCase{kKeep, 10, kKeep, 50, {200, 10, 300, 50}},
                      ResizeCase{5, kKeep, 400, kKeep, {205, 100, 400, 200}}));

TEST(Resize, ANonWindowMovesNothingAndWindowXIsZero) {
  EXPECT_FALSE(RESIZEWINDOW(nullptr, 1, 2, 3, 4));
  EXPECT_EQ(WINDOWX(nullptr), 0);
  ToolkitWindow window;
  EXPECT_EQ(WINDOWX(window.get()), 50);
}

struct FlagCase {
  int flag;
  bool disabled;
};

TEST(DisableWindow, OnlyALowByteOfOneDisables) {
  ToolkitWindow window;
  const std::vector<FlagCase> rows{{1, true}, {0, false}, {257, true}, {256, false}, {2, false}};
  for (const auto& row : rows) {
    const bool wasDisabled = !IsWindowEnabled(window.get());
    EXPECT_EQ(DisableWindow(window.get(), row.flag) != FALSE, wasDisabled)
        << "flag " << row.flag << ": yields whether it was disabled before";
    EXPECT_EQ(!IsWindowEnabled(window.get()), row.disabled) << "flag " << row.flag;
  }
}

COLORREF SolidColourOf(HBRUSH brush) {
  LOGBRUSH description{};
  GetObjectA(brush, sizeof(description), &description);
  EXPECT_EQ(description.lbStyle, static_cast<UINT>(BS_SOLID));
  return description.lbColor;
}

HBRUSH ClassBrush(HWND window) {
  return reinterpret_cast<HBRUSH>(GetClassLongPtrA(window, GCLP_HBRBACKGROUND));
}

TEST(WindowColor, ReplacesTheToolkitWindowsClassBrushAndYieldsTheOldOne) {
  ToolkitWindow window;
  EXPECT_EQ(WindowColor(window.get(), 0x0000FF), reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  const HBRUSH first = ClassBrush(window.get());
  EXPECT_EQ(SolidColourOf(first), 0x0000FFu);
  EXPECT_EQ(WindowColor(window.get(), 0x00FF00), first) << "yields the brush it replaced";
  EXPECT_EQ(SolidColourOf(first), 0x0000FFu) << "the replaced brush is not deleted";
  ToolkitWindow other;
  EXPECT_EQ(ClassBrush(other.get()), reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1))
      << "another toolkit window has a class of its own";
}

TEST(WindowColor, PaintsTheBackgroundAtTheNextRepaint) {
  ToolkitWindow window(200, 150, WS_POPUP);
  ShowWindow(window.get(), SW_SHOWNA);
  WindowColor(window.get(), 0x0000FF);
  UpdateWindow(window.get());
  const HDC dc = GetDC(window.get());
  const COLORREF pixel = GetPixel(dc, 20, 20);
  ReleaseDC(window.get(), dc);
  EXPECT_EQ(pixel, 0x0000FFu) << "the client area should be red";
}

TEST(WindowColor, LeavesWindowsOfSharedClassesAlone) {
  ToolkitWindow window;
  const HWND edit = StringGadget(60, 0, 0, 50, 20, "", 0, 0);
  const HWND otherEdit = StringGadget(61, 0, 30, 50, 20, "", 0, 0);
  const HBRUSH editBrush = ClassBrush(otherEdit);
  EXPECT_EQ(WindowColor(edit, 0x0000FF), nullptr);
  EXPECT_EQ(ClassBrush(otherEdit), editBrush) << "every edit of the process would change";
  const HBITMAP image = CreateBitmap(8, 8, 1, 32, nullptr);
  EXPECT_EQ(WINDOWBACKGROUNDIMAGE(edit, image, 1), nullptr);
  EXPECT_EQ(ClassBrush(otherEdit), editBrush);
  EXPECT_EQ(image_WIDTH(image), 8) << "nothing done, so the image is not stretched away";
  DeleteObject(image);
  FREEGADGET(60);
  FREEGADGET(61);
}

// A 32-bit top-down picture whose pixels the test can still change.
class Picture {
 public:
  Picture(int width, int height) : width_(width) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    pixels_ = static_cast<uint32_t*>(bits);
  }
  HBITMAP get() const { return bitmap_; }
  void Set(int x, int y, COLORREF colour) {
    GdiFlush();
    // A DIB pixel is blue in its low byte, a COLORREF red.
    pixels_[y * width_ + x] = static_cast<uint32_t>(GetRValue(colour)) << 16 |
                              static_cast<uint32_t>(GetGValue(colour)) << 8 | GetBValue(colour);
  }

 private:
  int width_;
  HBITMAP bitmap_;
  uint32_t* pixels_;
};

COLORREF WindowPixel(HWND window, int x, int y) {
  const HDC dc = GetDC(window);
  const COLORREF pixel = GetPixel(dc, x, y);
  ReleaseDC(window, dc);
  return pixel;
}

COLORREF TileColour(int x, int y) {
  return RGB(40 + x * 10, 60 + y * 20, 200);
}

const HBRUSH kHollow = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));

TEST(BackgroundImage, ModeZeroPaintsThePictureItselfTiledFromTheTopLeft) {
  constexpr int kWidth = 16;
  constexpr int kHeight = 8;
  Picture picture(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) picture.Set(x, y, TileColour(x, y));
  }
  {
    ToolkitWindow window(200, 150, WS_POPUP);
    ShowWindow(window.get(), SW_SHOWNA);
    EXPECT_EQ(WINDOWBACKGROUNDIMAGE(window.get(), picture.get(), 0), kHollow)
        << "yields the class's new brush, the hollow one";
    EXPECT_EQ(ClassBrush(window.get()), kHollow);
    UpdateWindow(window.get());
    for (const POINT at : {POINT{3, 5}, POINT{19, 5}, POINT{87, 25}, POINT{199, 149}}) {
      EXPECT_EQ(WindowPixel(window.get(), at.x, at.y), TileColour(at.x % kWidth, at.y % kHeight))
          << "at " << at.x << ", " << at.y;
    }
    // Painted from the bitmap itself, not from a copy of it: a change to
    // its pixels shows at the next erase, here of a part of the window.
    picture.Set(8, 2, RGB(0, 255, 0));
    GdiFlush();
    RECT part{37, 9, 45, 14};
    RedrawWindow(window.get(), &part, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_EQ(WindowPixel(window.get(), 40, 10), RGB(0, 255, 0)) << "the picture's new pixel";
    EXPECT_EQ(WindowPixel(window.get(), 8, 2), TileColour(8, 2)) << "outside the part";
  }
  EXPECT_EQ(image_WIDTH(picture.get()), kWidth) << "mode 0 keeps the image";
  DeleteObject(picture.get());
}

TEST(BackgroundImage, ModeOneStretchesACopyToTheClientAreaAndDeletesTheImage) {
  ToolkitWindow window(200, 150, WS_POPUP);
  ShowWindow(window.get(), SW_SHOWNA);
  // Left half red, right half blue: stretched ten times over the client
  // area, since a stretch blends only next to the edge between them.
  Picture picture(20, 10);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 20; ++x) picture.Set(x, y, x < 10 ? RGB(255, 0, 0) : RGB(0, 0, 255));
  }
  ASSERT_EQ(WINDOWBACKGROUNDIMAGE(window.get(), picture.get(), 1), kHollow);
  EXPECT_EQ(image_WIDTH(picture.get()), 0) << "the image passed in is deleted";
  UpdateWindow(window.get());
  // Each of these points would show the other colour if the picture were
  // tiled at its own size.
  for (const int x : {30, 50, 70}) {
    EXPECT_EQ(WindowPixel(window.get(), x, 140), RGB(255, 0, 0)) << "left half, x " << x;
  }
  for (const int x : {125, 145, 165}) {
    EXPECT_EQ(WindowPixel(window.get(), x, 5), RGB(0, 0, 255)) << "right half, x " << x;
  }
}

TEST(BackgroundImage, AColourAfterAPictureReplacesIt) {
  ToolkitWindow window(200, 150, WS_POPUP);
  ShowWindow(window.get(), SW_SHOWNA);
  Picture picture(16, 8);
  ASSERT_EQ(WINDOWBACKGROUNDIMAGE(window.get(), picture.get(), 0), kHollow);
  EXPECT_EQ(WindowColor(window.get(), 0x0000FF), kHollow) << "yields the brush it replaced";
  UpdateWindow(window.get());
  EXPECT_EQ(WindowPixel(window.get(), 20, 20), 0x0000FFu) << "the client area should be red";
  DeleteObject(picture.get());
}

TEST(BackgroundImage, APictureDeletedWhileShownIsNoLongerPainted) {
  ToolkitWindow window(200, 150, WS_POPUP);
  ShowWindow(window.get(), SW_SHOWNA);
  Picture picture(16, 8);
  ASSERT_EQ(WINDOWBACKGROUNDIMAGE(window.get(), picture.get(), 0), kHollow);
  DeleteObject(picture.get());
  RedrawWindow(window.get(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  EXPECT_TRUE(IsWindow(window.get()));
}

TEST(BackgroundImage, NoImageMakesNoBrushAndChangesNothing) {
  ToolkitWindow window;
  EXPECT_EQ(WINDOWBACKGROUNDIMAGE(window.get(), nullptr, 0), nullptr);
  EXPECT_EQ(ClassBrush(window.get()), reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
}

}  // namespace
