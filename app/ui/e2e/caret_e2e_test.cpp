// Where the typing goes after the program itself has moved things: after a
// stored entry the next one is typed from its login on, and a window that
// was minimised and restored has the caret where the user left it.  Real
// input on the real program; the keys go wherever the program has put the
// focus, as a user's would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ui/controls/gadget_numbers.h"
#include "app/ui/e2e/program_fixture.h"
#include "toolkit/testing/pump.h"
#include "toolkit/testing/real_input.h"

namespace tktest {
namespace {

using Strings = std::vector<std::string>;

class Caret : public ProgramTest {
 protected:
  // A window of the test takes the foreground (as Alt+Tab would), then
  // the main window comes back to the front.
  void AwayAndBack() {
    const HWND other = CreateWindowExA(0, "STATIC", "elsewhere", WS_POPUP | WS_VISIBLE, 0, 0, 40,
                                       40, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(other, nullptr) << "CreateWindowExA failed, error " << GetLastError();
    SetForegroundWindow(other);
    const bool away = PumpUntil([&] { return GetForegroundWindow() == other; });
    SetForegroundWindow(Main());
    const bool back = PumpUntil([&] { return GetForegroundWindow() == Main(); });
    DestroyWindow(other);
    ASSERT_TRUE(away) << "the harness window did not come to the front";
    ASSERT_TRUE(back) << "the main window did not come back to the front";
  }
  HWND Focused() { return Book().ThreadState().hwndFocus; }
  // Waits until `field` has the focus, then types `text` there and waits
  // until the field shows `expected`.
  void TypeAtFocus(HWND field, const std::string& text, const std::string& expected) {
    ASSERT_TRUE(PumpUntil([&] { return Focused() == field; }))
        << "the focus is on " << Focused() << ", not on the field " << field;
    TypeText(text);
    ASSERT_TRUE(PumpUntil([&] { return TextOf(field) == expected; }))
        << "typed \"" << text << "\", the field shows \"" << TextOf(field) << "\"";
  }
};

enum class Confirm { kButton, kEnter };

struct CommitCase {
  const char* name;
  Confirm confirm;
  bool saveFails;  // another program changed the record file: a message box
};

const CommitCase kCommitCases[] = {
    {"ConfirmButton", Confirm::kButton, false},
    {"EnterKey", Confirm::kEnter, false},
    {"ConfirmButtonAfterASaveFailure", Confirm::kButton, true},
    {"EnterKeyAfterASaveFailure", Confirm::kEnter, true},
};

class CaretAfterCommit : public Caret, public ::testing::WithParamInterface<CommitCase> {};

// Typed as the guide says (login, Tab, password, Enter) twice in a row:
// the second entry must not land with its login in the password field.
TEST_P(CaretAfterCommit, IsBackInTheLoginField) {
  const CommitCase& c = GetParam();
  StartBook({"alice", "secret1"});
  if (c.saveFails) {
    // Longer than the file the program read: it sees another program's
    // hand, and a line no save writes keeps it from merging it.
    Folder().WriteRecordFile(RecordFileOf({"alice", "secret1", "zoe", "theirs"}) +
                             "not*Base64\r\n");
  }
  const HWND editor = OpenEditorWith(pb::kAddButton);
  ASSERT_NE(editor, nullptr);
  const HWND login = Gadget(editor, pb::kLoginField);
  const HWND password = Gadget(editor, pb::kPasswordField);
  TypeAtFocus(login, "carol", "carol");
  PressKey(VK_TAB);
  TypeAtFocus(password, "Pass1", "Pass1");
  if (c.confirm == Confirm::kEnter) {
    PressKey(VK_RETURN);
  } else {
    LeftClick(CentreOf(Gadget(editor, pb::kConfirmButton)));
  }
  if (c.saveFails) {
    const HWND box = Book().WaitMessageBox();
    ASSERT_NE(box, nullptr) << "the refused save showed no message box";
    PressOk(box);
  }
  ASSERT_TRUE(PumpUntil([&] { return Rows() == Strings{"alice", "carol"}; }))
      << "the entry was not added: " << ::testing::PrintToString(Rows());
  ASSERT_TRUE(PumpUntil([&] { return TextOf(login).empty() && TextOf(password).empty(); }))
      << "the fields were not emptied";
  TypeAtFocus(login, "dave", "dave");
  EXPECT_EQ(TextOf(password), "") << "the next login went into the password field";
}

INSTANTIATE_TEST_SUITE_P(E2E, CaretAfterCommit, ::testing::ValuesIn(kCommitCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

enum class Restore { kSystemCommand, kSecondStart };

struct MinimiseCase {
  const char* name;
  Restore restore;
  bool inList;  // the caret in the list (a row selected), else in the search field
};

const MinimiseCase kMinimiseCases[] = {
    {"SearchFieldRestoredByTheSystem", Restore::kSystemCommand, false},
    {"ListRestoredByTheSystem", Restore::kSystemCommand, true},
    {"SearchFieldRestoredByASecondStart", Restore::kSecondStart, false},
    {"ListRestoredByASecondStart", Restore::kSecondStart, true},
};

class CaretAfterMinimise : public Caret, public ::testing::WithParamInterface<MinimiseCase> {};

// The minimise button, then the window back as the taskbar brings it (the
// system's restore command, the window to the front) or as a second start
// of the program does: the next key goes where the caret was, and in the
// search field to the very place of the caret.
TEST_P(CaretAfterMinimise, IsWhereItWas) {
  const MinimiseCase& c = GetParam();
  StartBook({"alice", "secret1", "bob", "secret2", "carol", "secret3"});
  const HWND list = Gadget(Main(), pb::kLoginList);
  const HWND search = Gadget(Main(), pb::kSearchField);
  SelectRow(1);
  ASSERT_TRUE(PumpUntil([&] { return Focused() == list; })) << "the list has no focus";
  if (!c.inList) {
    // The list had the caret when the window last went to the background;
    // since then the user has gone on in the search field.
    AwayAndBack();
    Focus(search);
    TypeAtFocus(search, "cl", "cl");
    // The caret between the two letters.
    PressKey(VK_LEFT);
    TypeAtFocus(search, "aro", "carol");
    PressKey(VK_LEFT);
  }
  LeftClick(CentreOf(Gadget(Main(), pb::kMinimiseButton)));
  ASSERT_TRUE(PumpUntil([&] { return IsIconic(Main()) != FALSE; })) << "not minimised";
  if (c.restore == Restore::kSystemCommand) {
    PostMessageA(Main(), WM_SYSCOMMAND, SC_RESTORE, 0);
    ASSERT_TRUE(PumpUntil([&] { return IsIconic(Main()) == FALSE; })) << "not restored";
    SetForegroundWindow(Main());
  } else {
    BookProcess second(Folder());
    ASSERT_TRUE(second.Started());
    ASSERT_EQ(second.WaitExit(), 0u) << "the second copy did not end with 0";
  }
  ASSERT_TRUE(PumpUntil([&] { return IsIconic(Main()) == FALSE && GetForegroundWindow() == Main(); }))
      << "the window did not come back to the front";
  if (c.inList) {
    ASSERT_TRUE(PumpUntil([&] { return Focused() == list; })) << "the focus is on " << Focused();
    PressKey(VK_DOWN);
    EXPECT_TRUE(PumpUntil([&] { return SelectedRow() == 2; })) << "Down: row " << SelectedRow();
  } else {
    TypeAtFocus(search, "_", "car_ol");
  }
}

INSTANTIATE_TEST_SUITE_P(E2E, CaretAfterMinimise, ::testing::ValuesIn(kMinimiseCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace tktest
