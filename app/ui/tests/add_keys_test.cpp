// The main window's Add keys: Insert alone (with Shift it is paste and with
// Ctrl copy, as in every Windows field, and the focused control gets it)
// and Ctrl+N (not Ctrl+Alt+N, which is AltGr+N and types a character on
// many layouts).  Held down, a key's repeats do nothing more.  Real windows
// of the program, hidden, the key given to the message filter as the event
// loop gives it.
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

struct AddKeyCase {
  const char* name;
  WPARAM key;
  int modifier;  // the virtual key held with it; 0: none
  int modifierToo;  // a second one; 0: none
  int32_t gadget;
  bool repeat;   // a repeat of a key held down (bit 30 of lParam)
  bool opensTheEditor;
  bool taken;    // kept from the control
};

const AddKeyCase kAddKeyCases[] = {
    {"InsertInTheSearchField", VK_INSERT, 0, 0, pb::kSearchField, false, true, true},
    {"InsertInTheList", VK_INSERT, 0, 0, pb::kLoginList, false, true, true},
    {"ShiftInsertInTheSearchField", VK_INSERT, VK_SHIFT, 0, pb::kSearchField, false, false, false},
    {"ShiftInsertInTheList", VK_INSERT, VK_SHIFT, 0, pb::kLoginList, false, false, false},
    {"CtrlInsertInTheSearchField", VK_INSERT, VK_CONTROL, 0, pb::kSearchField, false, false, false},
    {"CtrlInsertInTheList", VK_INSERT, VK_CONTROL, 0, pb::kLoginList, false, false, false},
    {"InsertHeldDownItsRepeat", VK_INSERT, 0, 0, pb::kSearchField, true, false, true},
    {"CtrlN", 'N', VK_CONTROL, 0, pb::kSearchField, false, true, true},
    {"AltGrN", 'N', VK_CONTROL, VK_MENU, pb::kSearchField, false, false, false},
};

// The thread's key state with `key` and `keyToo` (if any) held down, as a
// key message taken with them shows; all keys up again when the object goes.
class HeldKeys {
 public:
  HeldKeys(int key, int keyToo) {
    BYTE state[256] = {};
    if (key != 0) state[key] = 0x80;
    if (keyToo != 0) state[keyToo] = 0x80;
    SetKeyboardState(state);
  }
  ~HeldKeys() {
    BYTE state[256] = {};
    SetKeyboardState(state);
  }
  HeldKeys(const HeldKeys&) = delete;
  HeldKeys& operator=(const HeldKeys&) = delete;
};

class AddKey : public testing::TestWithParam<AddKeyCase> {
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

TEST_P(AddKey, OpensTheEditorOnlyAsItself) {
  const HWND control = GadgetID(GetParam().gadget);
  ASSERT_NE(control, nullptr);
  bool taken = false;
  {
    const HeldKeys held(GetParam().modifier, GetParam().modifierToo);
    const LPARAM repeat = GetParam().repeat ? LPARAM{1} << 30 : 0;
    const MSG key{control, WM_KEYDOWN, GetParam().key, 1 | repeat, 0, {}};
    taken = pb::TakeKey(key);
  }
  EXPECT_EQ(pb::TheEditor().open, GetParam().opensTheEditor);
  EXPECT_EQ(taken, GetParam().taken)
      << (taken ? "the key was kept from the control" : "the key went on to the control");
}

INSTANTIATE_TEST_SUITE_P(Keys, AddKey, testing::ValuesIn(kAddKeyCases),
                         [](const testing::TestParamInfo<AddKeyCase>& param) { return param.param.name; });

}  // namespace
