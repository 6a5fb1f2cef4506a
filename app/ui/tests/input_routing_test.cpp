// Left presses while the editor is closed: a press on the login list or the
// search field must leave that gadget the mouse capture it has just taken,
// so that dragging across the rows or the typed text still selects.
#include <gtest/gtest.h>

#include <cstdint>

#include "app/ui/controls/app_state.h"
#include "app/ui/controls/gadget_numbers.h"
#include "app/ui/controls/login_list_style.h"
#include "app/ui/input/input_routing.h"
#include "app/ui/windows/editor_window.h"
#include "toolkit/windows/gadget_registry.h"
#include "toolkit/windows/gadgets.h"
#include "toolkit/windows/top_window.h"

namespace {

// Where the editor's handle stands when the press comes.
enum class Editor { NeverOpened, Closed };

struct PressCase {
  const char* name;
  int32_t gadget;
  Editor editor;
};

const PressCase kPressCases[] = {
    {"LoginListBeforeAnyEditor", pb::kLoginList, Editor::NeverOpened},
    {"LoginListAfterEditorClosed", pb::kLoginList, Editor::Closed},
    {"SearchFieldBeforeAnyEditor", pb::kSearchField, Editor::NeverOpened},
    {"SearchFieldAfterEditorClosed", pb::kSearchField, Editor::Closed},
};

class ClosedEditorPress : public testing::TestWithParam<PressCase> {
 protected:
  void SetUp() override {
    GetCursorPos(&savedCursor_);
    // Hidden windows: the input goes by the control that received it.
    main_ = OpenWindow("", 200, 200, 400, 300, WS_POPUP, 0);
    ASSERT_NE(main_, nullptr);
    ListBoxGadget(pb::kLoginList, 20, 20, 150, 120, pb::kLoginListStyle, pb::kLoginListExStyle);
    StringGadget(pb::kSearchField, 20, 200, 160, 15, "pattern", ES_CENTER | ES_AUTOHSCROLL, 0);
    pb::AppState& app = pb::App();
    app.mainWindow = main_;
    pb::Editor& editor = pb::TheEditor();
    editor = pb::Editor{};
    if (GetParam().editor == Editor::Closed) {
      editor.window = OpenWindow("", 700, 200, 300, 200, WS_POPUP, 0);
      ASSERT_NE(editor.window, nullptr);
      Close_Window(editor.window);
    }
  }

  void TearDown() override {
    ReleaseCapture();
    Close_Window(main_);
    pb::App() = pb::AppState{};
    pb::TheEditor() = pb::Editor{};
    SetCursorPos(savedCursor_.x, savedCursor_.y);
  }

  HWND main_ = nullptr;
  POINT savedCursor_{};
};

TEST_P(ClosedEditorPress, KeepsTheGadgetsCapture) {
  const HWND gadget = GadgetID(GetParam().gadget);
  ASSERT_NE(gadget, nullptr);
  RECT rect{};
  GetWindowRect(gadget, &rect);
  ASSERT_TRUE(SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
  // What the gadget's own press handling has done by the time the event loop
  // hands the press to the callback.
  SetCapture(gadget);
  ASSERT_EQ(GetCapture(), gadget) << "the test could not give the gadget the capture";

  pb::SeeFetchedMessage(gadget, WM_LBUTTONDOWN, MK_LBUTTON, 0);

  EXPECT_EQ(GetCapture(), gadget)
      << "a press on gadget " << GetParam().gadget
      << " with no editor window took the capture away (a drag of a window that is gone)";
}

INSTANTIATE_TEST_SUITE_P(Cases, ClosedEditorPress, testing::ValuesIn(kPressCases),
                         [](const testing::TestParamInfo<PressCase>& param) { return param.param.name; });

}  // namespace
