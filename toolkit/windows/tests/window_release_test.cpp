// Closing a toolkit window releases what opening it made: its class, its
// background brush and its own background picture, however the window is
// destroyed.  Hidden windows throughout.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "toolkit/events/callbacks.h"
#include "toolkit/windows/background_image.h"
#include "toolkit/windows/class_name.h"
#include "toolkit/windows/control_class.h"
#include "toolkit/windows/tests/window_fixture.h"
#include "toolkit/windows/top_window.h"
#include "toolkit/windows/window_colour.h"

namespace {

bool ClassRegistered(const std::string& name) {
  WNDCLASSEXA info{};
  info.cbSize = sizeof(info);
  return GetClassInfoExA(GetModuleHandleA(nullptr), name.c_str(), &info) != FALSE;
}

HBRUSH ClassBrush(HWND window) {
  return reinterpret_cast<HBRUSH>(GetClassLongPtrA(window, GCLP_HBRBACKGROUND));
}

HWND OpenHidden() { return OpenWindow("", 0, 0, 60, 40, WS_POPUP, 0); }

LRESULT TK_CALL AnswerTheLastMessage(HWND, UINT message, WPARAM, LPARAM) {
  return message == WM_NCDESTROY ? 1 : 0;
}

// The ways a toolkit window goes.  Each ends with the window destroyed and
// with an OpenWindow or Close_Window after it, the points at which the
// toolkit unregisters the classes of windows that have gone.
struct Ending {
  const char* id;
  void (*end)(HWND window);
};

const Ending kEndings[] = {
    {"CloseWindow", [](HWND window) { EXPECT_TRUE(Close_Window(window)); }},
    {"DestroyWindowThenAnotherOpenAndClose",
     [](HWND window) {
       EXPECT_TRUE(DestroyWindow(window));
       EXPECT_TRUE(Close_Window(OpenHidden()));
     }},
    {"OwnerClosed",
     [](HWND window) {
       const HWND owner = OpenHidden();
       SetWindowLongPtrA(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
       EXPECT_TRUE(Close_Window(owner));
       EXPECT_FALSE(IsWindow(window)) << "an owned window goes with its owner";
     }},
    {"CloseWindowWhileTheHookAnswersTheLastMessage",
     [](HWND window) {
       SETWINDOWCALLBACK(AnswerTheLastMessage, 0);
       EXPECT_TRUE(Close_Window(window));
       FREECALLBACK(0);
     }},
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.id; }

class Release : public ::testing::TestWithParam<Ending> {};

TEST_P(Release, TheClassAndTheBackgroundBrushGoWithTheWindow) {
  const HWND window = OpenHidden();
  ASSERT_NE(window, nullptr) << "error " << GetLastError();
  const std::string name = tk::ClassNameOf(window);
  WindowColor(window, 0x0000FF);
  const HBRUSH brush = ClassBrush(window);
  ASSERT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
  GetParam().end(window);
  EXPECT_EQ(GetObjectType(brush), 0u) << "the background brush was not deleted";
  EXPECT_FALSE(ClassRegistered(name)) << name << " is still registered";
  tktest::Flush();
}

TEST_P(Release, TheWindowsOwnPictureGoesWithIt) {
  const HWND window = OpenHidden();
  ASSERT_NE(window, nullptr);
  const HBITMAP picture = CreateBitmap(8, 8, 1, 32, nullptr);
  tk::SetBackgroundImage(window, picture, true);
  GetParam().end(window);
  EXPECT_EQ(GetObjectType(picture), 0u) << "the window's own picture was not deleted";
  tktest::Flush();
}

INSTANTIATE_TEST_SUITE_P(Endings, Release, ::testing::ValuesIn(kEndings),
                         [](const ::testing::TestParamInfo<Ending>& row) { return row.param.id; });

TEST(Release, ACallersPictureStaysValid) {
  const HWND window = OpenHidden();
  const HBITMAP skin = CreateBitmap(8, 8, 1, 32, nullptr);
  ASSERT_NE(WINDOWBACKGROUNDIMAGE(window, skin, 0), nullptr);
  EXPECT_TRUE(Close_Window(window));
  EXPECT_EQ(GetObjectType(skin), static_cast<DWORD>(OBJ_BITMAP)) << "mode 0 keeps the image";
  DeleteObject(skin);
}

TEST(Release, NamesKeepRisingAfterTheirClassesAreGone) {
  const HWND first = OpenHidden();
  const std::string firstName = tk::ClassNameOf(first);
  Close_Window(first);
  const HWND second = OpenHidden();
  const std::string secondName = tk::ClassNameOf(second);
  EXPECT_EQ(std::stoi(secondName.substr(11)), std::stoi(firstName.substr(11)) + 1)
      << firstName << " then " << secondName;
  Close_Window(second);
}

// Every opening and closing, whatever the window's background: nothing
// that opening made is left once the window is closed.  (A top-level
// window takes about 4 ms to open and close under Wine, so a thousand.)
TEST(Release, AThousandOpeningsAndClosingsKeepNothing) {
  for (int i = 0; i < 1000; ++i) {
    const HWND window = OpenHidden();
    ASSERT_NE(window, nullptr) << "opening " << i << ", error " << GetLastError();
    const std::string name = tk::ClassNameOf(window);
    HGDIOBJ brush = nullptr;
    if (i % 2 == 0) {
      WindowColor(window, static_cast<COLORREF>(i));
      brush = ClassBrush(window);
    } else {
      ASSERT_NE(WINDOWBACKGROUNDIMAGE(window, CreateBitmap(4, 4, 1, 32, nullptr), 1), nullptr)
          << "opening " << i;
    }
    ASSERT_TRUE(Close_Window(window)) << "opening " << i;
    ASSERT_FALSE(ClassRegistered(name)) << "opening " << i << ": " << name << " stays registered";
    if (brush != nullptr) {
      ASSERT_EQ(GetObjectType(brush), 0u) << "opening " << i << ": its brush was kept";
    }
  }
  tktest::Flush();
}

// Each opening used to keep its class for good: after about 16,000 the
// system had no class names (atoms) left, and the next OpenWindow ended
// the process.  These 20,000 openings make no window, which keeps them to
// a second or two: a child style without a parent is refused once the
// class is registered, and the class must go again.
TEST(Release, TwentyThousandOpeningsUseUpNoClassNames) {
  const HWND live = OpenHidden();
  const int first = std::stoi(tk::ClassNameOf(live).substr(11)) + 1;
  for (int i = 0; i < 20000; ++i) {
    ASSERT_EQ(OpenWindow("", 0, 0, 10, 10, WS_CHILD, 0), nullptr) << "opening " << i;
    const std::string name = "CLASSCLASS_" + std::to_string(first + i);
    ASSERT_FALSE(ClassRegistered(name)) << "opening " << i << ": " << name << " stays registered";
  }
  const HWND after = OpenHidden();
  ASSERT_NE(after, nullptr) << "error " << GetLastError();
  EXPECT_EQ(tk::ClassNameOf(after), "CLASSCLASS_" + std::to_string(first + 20000))
      << "the numbers go on rising";
  Close_Window(after);
  Close_Window(live);
}

}  // namespace
