// Ctrl+A in every single-line field of the program selects the field's
// whole text, so that what is typed next replaces it: the search field,
// the editor's two fields and the master-password window's two.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/ui/controls/gadget_numbers.h"
#include "app/ui/e2e/program_fixture.h"
#include "toolkit/testing/pump.h"
#include "toolkit/testing/real_input.h"

namespace tktest {
namespace {

enum class Where { kMain, kEditor, kMasterWindow };

struct FieldCase {
  const char* name;
  Where where;
  int field;
};

void PrintTo(const FieldCase& c, std::ostream* out) { *out << c.name; }

class SelectAll : public ProgramTest, public ::testing::WithParamInterface<FieldCase> {
 protected:
  // The window that holds the case's field, opened as a user opens it.
  HWND OpenWindowOfField() {
    switch (GetParam().where) {
      case Where::kMain:
        return Main();
      case Where::kEditor:
        return OpenEditorWith(pb::kAddButton);
      case Where::kMasterWindow: {
        Focus(Gadget(Main(), pb::kSearchField));
        PressChord(VK_CONTROL, 'L');
        HWND found = nullptr;
        PumpUntil([&] {
          for (const HWND window : Book().VisibleWindows()) {
            if (GetDlgItem(window, GetParam().field) != nullptr) found = window;
          }
          return found != nullptr;
        });
        return found;
      }
    }
    return nullptr;
  }
  // The field's selection, as EM_GETSEL answers it in its return value.
  static std::pair<int, int> Selection(HWND field) {
    const auto range = static_cast<DWORD>(SendMessageA(field, EM_GETSEL, 0, 0));
    return {LOWORD(range), HIWORD(range)};
  }
  static LRESULT Length(HWND field) { return SendMessageA(field, WM_GETTEXTLENGTH, 0, 0); }
};

TEST_P(SelectAll, CtrlASelectsTheWholeTextAndTypingReplacesIt) {
  StartBook({"alice", "secret1"});
  const HWND window = OpenWindowOfField();
  ASSERT_NE(window, nullptr) << "the field's window did not open";
  const HWND field = GetDlgItem(window, GetParam().field);
  if (GetParam().where == Where::kMasterWindow) {
    // The window leads with its first field; Tab goes on to the second.
    const HWND first = GetDlgItem(window, pb::kMasterField);
    ASSERT_TRUE(PumpUntil([&] { return Book().ThreadState().hwndFocus == first; }));
    if (field != first) PressKey(VK_TAB);
  } else {
    Focus(field);
  }
  ASSERT_TRUE(PumpUntil([&] { return Book().ThreadState().hwndFocus == field; }))
      << "the field did not take the focus";
  const std::string text = "abc def";
  TypeText(text);
  ASSERT_TRUE(PumpUntil([&] { return Length(field) == static_cast<LRESULT>(text.size()); }));
  PressKey(VK_HOME);
  ASSERT_TRUE(PumpUntil([&] { return Selection(field) == std::make_pair(0, 0); }))
      << "Home did not put the caret at the start";
  PressChord(VK_CONTROL, 'A');
  EXPECT_TRUE(PumpUntil([&] {
    return Selection(field) == std::make_pair(0, static_cast<int>(text.size()));
  })) << "Ctrl+A selected " << Selection(field).first << " to " << Selection(field).second;
  TypeText("x");
  EXPECT_TRUE(PumpUntil([&] { return Length(field) == 1; }))
      << "the text typed after Ctrl+A left " << Length(field) << " characters";
}

INSTANTIATE_TEST_SUITE_P(
    E2E, SelectAll,
    ::testing::Values(FieldCase{"SearchField", Where::kMain, pb::kSearchField},
                      FieldCase{"EditorLogin", Where::kEditor, pb::kLoginField},
                      FieldCase{"EditorPassword", Where::kEditor, pb::kPasswordField},
                      FieldCase{"MasterPassword", Where::kMasterWindow, pb::kMasterField},
                      FieldCase{"MasterPasswordAgain", Where::kMasterWindow,
                                pb::kMasterAgainField}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace tktest
