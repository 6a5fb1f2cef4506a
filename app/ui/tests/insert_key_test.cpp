// Insert alone is the main window's Add key; with Shift it is paste and
// with Ctrl copy, as in every Windows field, and the focused control gets
// it.  Held down, its repeats do nothing more.  Real windows of the
// program, hidden, the key given to the message filter as the event loop
// gives it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/book/record_book.h"
#include "app/ui/controls/app_state.h"
#include "app/ui/controls/gadget_numbers.h"
#include "app/ui/input/input_routing.h"
#include "app/ui/start/data_folder.h"
#include "app/ui/windows/editor_window.h"
#include "app/ui/windows/main_window.h"
#include "toolkit/windows/gadget_registry.h"
#include "toolkit/windows/top_window.h"

namespace {

struct InsertCase {
  const char* name;
  int modifier;  // the virtual key held with Insert; 0: none
  int32_t gadget;
  bool repeat;   // a repeat of a key held down (bit 30 of lParam)
  bool opensTheEditor;
  bool taken;    // kept from the control
};

const InsertCase kInsertCases[] = {
    {"AloneInTheSearchField", 0, pb::kSearchField, false, true, true},
    {"AloneInTheList", 0, pb::kLoginList, false, true, true},
    {"WithShiftInTheSearchField", VK_SHIFT, pb::kSearchField, false, false, false},
    {"WithShiftInTheList", VK_SHIFT, pb::kLoginList, false, false, false},
    {"WithCtrlInTheSearchField", VK_CONTROL, pb::kSearchField, false, false, false},
    {"WithCtrlInTheList", VK_CONTROL, pb::kLoginList, false, false, false},
    {"HeldDownItsRepeat", 0, pb::kSearchField, true, false, true},
};

// The thread's key state with `key` (if any) held down, as a key message
// taken with it shows; all keys up again when the object goes.
class HeldKey {
 public:
  explicit HeldKey(int key) {
    BYTE state[256] = {};
    if (key != 0) state[key] = 0x80;
    SetKeyboardState(state);
  }
  ~HeldKey() {
    BYTE state[256] = {};
    SetKeyboardState(state);
  }
  HeldKey(const HeldKey&) = delete;
  HeldKey& operator=(const HeldKey&) = delete;
};

class InsertKey : public testing::TestWithParam<InsertCase> {
 protected:
  void SetUp() override {
    // No pictures here: the editor's would each be reported in a message box.
    pb::SetEditorPictureReporter([](const std::string&) {});
    pb::CreateRecordBook();
    pb::App() = pb::AppState{};
    pb::TheEditor() = pb::Editor{};
    pb::CreateMainWindow();
    ASSERT_NE(pb::App().mainWindow, nullptr);
  }
  void TearDown() override {
    if (pb::TheEditor().open) pb::CloseEditor();
    Close_Window(pb::App().mainWindow);
    pb::App() = pb::AppState{};
    pb::TheEditor() = pb::Editor{};
    pb::SetEditorPictureReporter(nullptr);
  }
};

TEST_P(InsertKey, OpensTheEditorOnlyAlone) {
  const HWND control = GadgetID(GetParam().gadget);
  ASSERT_NE(control, nullptr);
  bool taken = false;
  {
    const HeldKey held(GetParam().modifier);
    const LPARAM repeat = GetParam().repeat ? LPARAM{1} << 30 : 0;
    const MSG key{control, WM_KEYDOWN, VK_INSERT, 1 | repeat, 0, {}};
    taken = pb::TakeKey(key);
  }
  EXPECT_EQ(pb::TheEditor().open, GetParam().opensTheEditor);
  EXPECT_EQ(taken, GetParam().taken)
      << (taken ? "the key was kept from the control" : "the key went on to the control");
}

INSTANTIATE_TEST_SUITE_P(Keys, InsertKey, testing::ValuesIn(kInsertCases),
                         [](const testing::TestParamInfo<InsertCase>& param) { return param.param.name; });

}  // namespace
