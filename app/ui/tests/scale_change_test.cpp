// A window moved to a display of another scale: WM_DPICHANGED lays the
// main window and the open editor out again at the new DPI (gadgets, fonts,
// outlines) and puts the window that got it into the suggested rectangle.
// Real windows of the program, hidden; no picture files (the buttons keep
// no picture), so "FAIL" lines on the console are expected.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/book/record_book.h"
#include "app/ui/controls/app_state.h"
#include "app/ui/controls/gadget_numbers.h"
#include "app/ui/input/window_hook.h"
#include "app/ui/start/data_folder.h"
#include "app/ui/windows/editor_window.h"
#include "app/ui/windows/main_window.h"
#include "app/ui/windows/skin/display_scale.h"
#include "app/ui/windows/skin/skin_layout.h"
#include "app/ui/windows/skin/skin_scale.h"
#include "app/ui/windows/skin/window_shapes.h"
#include "toolkit/events/callbacks.h"
#include "toolkit/windows/gadget_registry.h"
#include "toolkit/windows/top_window.h"

namespace {

constexpr int kNewDpi = 144;

struct Place {
  int32_t number;
  pb::skin::Box box;
  int points;  // the gadget's font; 0: none
};

constexpr Place kMainPlaces[] = {
    {pb::kSearchField, pb::skin::kSearchField, 10},  {pb::kAddButton, pb::skin::kAddButton, 0},
    {pb::kEditButton, pb::skin::kEditButton, 0},     {pb::kDeleteButton, pb::skin::kDeleteButton, 0},
    {pb::kMinimiseButton, pb::skin::kMinimiseButton, 0},
    {pb::kCloseButton, pb::skin::kCloseButton, 0},
};

constexpr Place kEditorPlaces[] = {
    {pb::kLoginField, pb::skin::kLoginField, 12},   {pb::kPasswordField, pb::skin::kPasswordField, 12},
    {pb::kLoginLabel, pb::skin::kLoginLabel, 10},   {pb::kPasswordLabel, pb::skin::kPasswordLabel, 10},
    {pb::kRandomButton, pb::skin::kRandomButton, 0}, {pb::kConfirmButton, pb::skin::kConfirmButton, 0},
    {pb::kCloseMark, pb::skin::kCloseMark, 10},     {pb::kMessageLine, pb::skin::kMessageLine, 10},
};

LONG FontHeight(HFONT font) {
  LOGFONTA description{};
  GetObjectA(font, sizeof description, &description);
  return description.lfHeight;
}

void ExpectNear(long actual, int base, const char* what) {
  const double expected = static_cast<double>(base) * kNewDpi / pb::skin::kBaseDpi;
  EXPECT_LE(std::abs(static_cast<double>(actual) - expected), 1.0)
      << what << ": " << actual << " px where " << base << " px at 96 DPI make " << expected;
}

void ExpectLaidOut(HWND window, const pb::skin::WindowShape& shape, const Place* places, std::size_t count) {
  RECT frame{};
  GetWindowRect(window, &frame);
  RECT outline{};
  ASSERT_NE(GetWindowRgnBox(window, &outline), ERROR) << "the window has no outline";
  ExpectNear(outline.right, shape.bounds.right, "outline right");
  ExpectNear(outline.bottom, shape.bounds.bottom, "outline bottom");
  for (std::size_t i = 0; i < count; ++i) {
    const Place& place = places[i];
    SCOPED_TRACE("gadget " + std::to_string(place.number));
    const HWND gadget = GadgetID(place.number);
    RECT rect{};
    ASSERT_TRUE(GetWindowRect(gadget, &rect));
    ExpectNear(rect.left - frame.left, place.box.x, "left");
    ExpectNear(rect.top - frame.top, place.box.y, "top");
    ExpectNear(rect.right - rect.left, place.box.width, "width");
    ExpectNear(rect.bottom - rect.top, place.box.height, "height");
    if (place.points != 0) {
      const HFONT expected = pb::ArialItalicAtDpi(place.points, kNewDpi);
      EXPECT_EQ(FontHeight(reinterpret_cast<HFONT>(SendMessageA(gadget, WM_GETFONT, 0, 0))),
                FontHeight(expected));
      DeleteObject(expected);
    }
  }
}

void ChangeScale(HWND window, const RECT& suggested) {
  RECT rect = suggested;
  SendMessageA(window, WM_DPICHANGED, MAKEWPARAM(kNewDpi, kNewDpi), reinterpret_cast<LPARAM>(&rect));
}

class ScaleChange : public testing::Test {
 protected:
  void SetUp() override {
    // No pictures here: the editor's would each be reported in a message box.
    pb::SetEditorPictureReporter([](const std::string&) {});
    pb::CreateRecordBook();
    pb::App() = pb::AppState{};
    pb::TheEditor() = pb::Editor{};
    ASSERT_EQ(pb::App().dpi, pb::skin::kBaseDpi) << "the test session is not at 96 DPI";
    pb::CreateMainWindow();
    ASSERT_NE(pb::App().mainWindow, nullptr);
    pb::InstallWindowHook();
  }
  void TearDown() override {
    FREECALLBACK(tk::kHookSlot);
    if (pb::TheEditor().open) pb::CloseEditor();
    Close_Window(pb::App().mainWindow);
    pb::App() = pb::AppState{};
    pb::TheEditor() = pb::Editor{};
    pb::SetEditorPictureReporter(nullptr);
  }
};

TEST_F(ScaleChange, TheMainWindowTakesTheSuggestedRectangleAndTheNewScale) {
  const HWND main = pb::App().mainWindow;
  const RECT suggested{20, 30, 20 + 1200, 30 + 900};
  ChangeScale(main, suggested);
  EXPECT_EQ(pb::App().dpi, kNewDpi);
  RECT frame{};
  GetWindowRect(main, &frame);
  EXPECT_TRUE(EqualRect(&frame, &suggested))
      << frame.left << "," << frame.top << " " << frame.right - frame.left << " x "
      << frame.bottom - frame.top;
  ExpectLaidOut(main, pb::skin::MainWindowShape(), kMainPlaces, std::size(kMainPlaces));
}

TEST_F(ScaleChange, TheOpenEditorFollowsTooWhicheverWindowMoved) {
  pb::OpenEditor(pb::kAddMode);
  const HWND editor = pb::TheEditor().window;
  RECT before{};
  GetWindowRect(editor, &before);
  const RECT suggested{40, 50, 40 + 450, 50 + 300};
  ChangeScale(editor, suggested);
  RECT frame{};
  GetWindowRect(editor, &frame);
  EXPECT_TRUE(EqualRect(&frame, &suggested));
  ExpectLaidOut(editor, pb::skin::EditorWindowShape(), kEditorPlaces, std::size(kEditorPlaces));
  RECT main{};
  GetWindowRect(pb::App().mainWindow, &main);
  ExpectNear(main.right - main.left, pb::skin::kMainWidth, "main window width");
  ExpectLaidOut(pb::App().mainWindow, pb::skin::MainWindowShape(), kMainPlaces, std::size(kMainPlaces));
}

}  // namespace
