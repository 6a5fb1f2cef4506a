// Each press and each key acts as the control that received it, wherever
// the cursor is by the time the program handles it: a user's hand moves on
// while a busy program still works through a click, and a key pressed with
// the cursor resting over another button is that key's own.
//
// A press "handled after the cursor moved on" is made real: the program's
// thread is stopped, the press goes to the control under the cursor (the
// system queues it for that control's window at once), the cursor moves to
// another control, and only then does the program run on and find the
// press in its queue.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/ui/controls/gadget_numbers.h"
#include "app/ui/e2e/program_fixture.h"
#include "toolkit/testing/clipboard_probe.h"
#include "toolkit/testing/pump.h"
#include "toolkit/testing/real_input.h"

namespace tktest {
namespace {

using Strings = std::vector<std::string>;

const Strings kBook{"alice", "secret1", "bob", "secret2", "carol", "secret3"};
constexpr const char* kMarker = "harness text";

// The program's thread stopped until the object goes; input sent meanwhile
// waits in its queue.
class StoppedProgram {
 public:
  explicit StoppedProgram(DWORD threadId)
      : thread_(OpenThread(THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT, FALSE, threadId)) {
    if (thread_ == nullptr || SuspendThread(thread_) == static_cast<DWORD>(-1)) return;
    // SuspendThread only asks; the thread's context is there once it stands.
    CONTEXT context{};
    context.ContextFlags = CONTEXT_CONTROL;
    stopped_ = GetThreadContext(thread_, &context) != FALSE;
    if (!stopped_) ResumeThread(thread_);
  }
  ~StoppedProgram() {
    if (stopped_) ResumeThread(thread_);
    if (thread_ != nullptr) CloseHandle(thread_);
  }
  StoppedProgram(const StoppedProgram&) = delete;
  StoppedProgram& operator=(const StoppedProgram&) = delete;

  bool Stopped() const { return stopped_; }

 private:
  HANDLE thread_;
  bool stopped_ = false;
};

// Mouse input at screen points, sent without waiting for any window: the
// fixture's MoveTo waits for the window beneath to answer, which a stopped
// program does not.
INPUT MouseAt(POINT point, DWORD flags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  // Absolute coordinates run from 0 to 65536 over the screen; rounded up so
  // that the system's conversion back gives the pixel itself.
  const auto absolute = [](LONG pixel, int size) { return (pixel * 65536 + size - 1) / size; };
  input.mi.dx = absolute(point.x, GetSystemMetrics(SM_CXSCREEN));
  input.mi.dy = absolute(point.y, GetSystemMetrics(SM_CYSCREEN));
  input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
  return input;
}

bool CursorIsAt(POINT point) {
  POINT cursor{};
  GetCursorPos(&cursor);
  return cursor.x == point.x && cursor.y == point.y;
}

// What the user does with the mouse or the keyboard.
enum class Act { kLeftClick, kDoubleClick, kRightClick, kKey };

struct Input {
  Act act;
  // Clicks: the gadget clicked, and for the login list the row (else -1).
  int gadget;
  int row = -1;
  // Keys: the key, and the modifier held with it (0: none).
  WORD key = 0;
  WORD modifier = 0;
};

Input Click(int gadget) { return {Act::kLeftClick, gadget}; }
Input ClickRow(int row) { return {Act::kLeftClick, pb::kLoginList, row}; }
Input DoubleClickRow(int row) { return {Act::kDoubleClick, pb::kLoginList, row}; }
Input RightClickRow(int row) { return {Act::kRightClick, pb::kLoginList, row}; }
Input Key(WORD key, WORD modifier = 0) { return {Act::kKey, 0, -1, key, modifier}; }

class Routing : public ProgramTest {
 protected:
  // A gadget of the main window or of the open editor.
  HWND GadgetAnywhere(int number) {
    const HWND inMain = Gadget(Main(), number);
    if (inMain != nullptr) return inMain;
    const HWND editor = Book().EditorWindow();
    return editor == nullptr ? nullptr : Gadget(editor, number);
  }

  // Gives `input` and leaves the cursor resting over gadget `cursorOn`
  // when the program handles it.  A click is given while the program is
  // stopped, and the cursor moved on before it runs again; a key is
  // pressed with the cursor already resting there.
  void Give(const Input& input, int cursorOn) {
    const HWND rest = GadgetAnywhere(cursorOn);
    ASSERT_NE(rest, nullptr) << "no gadget " << cursorOn << " to rest the cursor on";
    const POINT restAt = CentreOf(rest);
    if (input.act == Act::kKey) {
      ASSERT_TRUE(MoveTo(restAt));
      if (input.modifier != 0) {
        PressChord(input.modifier, input.key);
      } else {
        PressKey(input.key);
      }
      return;
    }
    const HWND target = GadgetAnywhere(input.gadget);
    ASSERT_NE(target, nullptr) << "no gadget " << input.gadget << " to click";
    const POINT at = input.row >= 0 ? RowPoint(input.row) : CentreOf(target);
    ASSERT_TRUE(MoveTo(at));
    ASSERT_EQ(WindowFromPoint(at), target) << "the click would go to another window";
    const DWORD down = input.act == Act::kRightClick ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
    const DWORD up = input.act == Act::kRightClick ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
    std::vector<INPUT> inputs{MouseAt(at, down), MouseAt(at, up)};
    if (input.act == Act::kDoubleClick) {
      inputs.push_back(MouseAt(at, down));
      inputs.push_back(MouseAt(at, up));
    }
    inputs.push_back(MouseAt(restAt, 0));
    const StoppedProgram stopped(Book().ThreadId());
    ASSERT_TRUE(stopped.Stopped())
        << "the program's thread could not be stopped, error " << GetLastError();
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    ASSERT_TRUE(PumpUntil([&] { return CursorIsAt(restAt); }))
        << "the cursor did not come to rest over gadget " << cursorOn;
  }

  // The record file holding the entries of kBook whose logins are `logins`.
  static std::string RecordFileWith(const Strings& logins) {
    Strings texts;
    for (const std::string& login : logins) {
      for (std::size_t i = 0; i + 1 < kBook.size(); i += 2) {
        if (kBook[i] == login) {
          texts.push_back(login);
          texts.push_back(kBook[i + 1]);
        }
      }
    }
    return RecordFileOf(texts);
  }
};

const Strings kLogins{"alice", "bob", "carol"};

struct MainCase {
  const char* name;
  Input input;
  int cursorOn;
  Strings rows;                 // the list afterwards
  bool editorOpens;             // in add mode
  std::optional<int> selected;  // the selected row afterwards, where it tells
};

void PrintTo(const MainCase& c, std::ostream* out) { *out << c.name; }

class MainWindowInput : public Routing, public ::testing::WithParamInterface<MainCase> {};

// With the first row selected and the list focused, the input does what
// its own control or key does, and nothing that the control under the
// cursor would: the record file shows what was deleted.
TEST_P(MainWindowInput, ActsAsItsControlNotAsTheOneUnderTheCursor) {
  const MainCase& c = GetParam();
  StartBook(kBook);
  SelectRow(0);
  Give(c.input, c.cursorOn);
  if (HasFatalFailure()) return;
  // The Delete key asks first; Yes by its key leaves the cursor at rest.
  if (c.input.act == Act::kKey && c.input.key == VK_DELETE) {
    ASSERT_NE(Book().WaitMessageBox(), nullptr) << "the Delete key asked nothing";
    PressKey('Y');
  }
  const auto done = [&] {
    return Rows() == c.rows && (!c.editorOpens || Book().EditorWindow() != nullptr) &&
           (!c.selected || SelectedRow() == *c.selected);
  };
  ASSERT_TRUE(PumpUntil(done)) << "rows now " << ::testing::PrintToString(Rows())
                               << ", selected row " << SelectedRow() << ", editor "
                               << (Book().EditorWindow() != nullptr ? "open" : "closed");
  if (c.editorOpens) {
    EXPECT_EQ(TextOf(Gadget(Book().WaitEditorWindow(), pb::kLoginField)), "")
        << "the editor did not open in add mode";
  } else {
    EXPECT_EQ(Book().EditorWindow(), nullptr) << "the editor opened";
  }
  EXPECT_EQ(Folder().RecordFile(), RecordFileWith(c.rows));
}

INSTANTIATE_TEST_SUITE_P(
    E2E, MainWindowInput,
    ::testing::Values(
        // A click on a row selects it, and the delete button under the
        // cursor deletes nothing.
        MainCase{"RowClickedCursorOnDelete", ClickRow(2), pb::kDeleteButton, kLogins, false, 2},
        MainCase{"DeleteClickedCursorOnAdd", Click(pb::kDeleteButton), pb::kAddButton,
                 {"bob", "carol"}, false, std::nullopt},
        MainCase{"DeleteClickedCursorOnTheList", Click(pb::kDeleteButton), pb::kLoginList,
                 {"bob", "carol"}, false, std::nullopt},
        MainCase{"AddClickedCursorOnDelete", Click(pb::kAddButton), pb::kDeleteButton, kLogins,
                 true, std::nullopt},
        MainCase{"DeleteKeyCursorOnAdd", Key(VK_DELETE), pb::kAddButton, {"bob", "carol"}, false,
                 std::nullopt},
        MainCase{"CtrlNCursorOnDelete", Key('N', VK_CONTROL), pb::kDeleteButton, kLogins, true,
                 std::nullopt},
        MainCase{"InsertCursorOnDelete", Key(VK_INSERT), pb::kDeleteButton, kLogins, true,
                 std::nullopt}),
    [](const auto& tested) { return std::string(tested.param.name); });

// What the editor's input did.
enum class Outcome { kPasswordGenerated, kStored, kClosed };

struct EditorCase {
  const char* name;
  Input input;
  int cursorOn;
  Outcome outcome;
};

void PrintTo(const EditorCase& c, std::ostream* out) { *out << c.name; }

class EditorInput : public Routing, public ::testing::WithParamInterface<EditorCase> {};

// The editor open to add "dave" with the password "pw4": the input does
// what its own control or key does, and nothing that the control under
// the cursor would.
TEST_P(EditorInput, ActsAsItsControlNotAsTheOneUnderTheCursor) {
  const EditorCase& c = GetParam();
  StartBook(kBook);
  const HWND editor = OpenEditorWith(pb::kAddButton);
  ASSERT_NE(editor, nullptr);
  const HWND login = Gadget(editor, pb::kLoginField);
  const HWND password = Gadget(editor, pb::kPasswordField);
  TypeInto(login, "dave");
  TypeInto(password, "pw4");
  Give(c.input, c.cursorOn);
  if (HasFatalFailure()) return;
  Strings stored = kBook;
  switch (c.outcome) {
    case Outcome::kPasswordGenerated:
      ASSERT_TRUE(PumpUntil([&] { return TextOf(password).size() == 15; }))
          << "no password was generated: the password field shows \"" << TextOf(password)
          << "\", the editor is " << (IsWindow(editor) ? "open" : "closed");
      EXPECT_EQ(TextOf(login), "dave");
      break;
    case Outcome::kStored:
      stored.insert(stored.end(), {"dave", "pw4"});
      ASSERT_TRUE(PumpUntil([&] { return Folder().RecordFile() == RecordFileOf(stored); }))
          << "nothing was stored: the editor is " << (IsWindow(editor) ? "open" : "closed")
          << ", the password field shows \"" << TextOf(password) << "\"";
      EXPECT_TRUE(PumpUntil([&] { return TextOf(login).empty() && TextOf(password).empty(); }))
          << "the fields were not emptied";
      break;
    case Outcome::kClosed:
      // The typed entry is not dropped without a question; No drops it.
      ASSERT_NE(Book().WaitMessageBox(), nullptr) << "the editor closed without a question";
      PressKey('N');
      ASSERT_TRUE(PumpUntil([&] { return IsWindow(editor) == FALSE; }))
          << "the editor stayed open: its password field shows \"" << TextOf(password) << "\"";
      break;
  }
  EXPECT_EQ(IsWindow(editor) != FALSE, c.outcome != Outcome::kClosed);
  EXPECT_EQ(Folder().RecordFile(), RecordFileOf(stored));
}

INSTANTIATE_TEST_SUITE_P(
    E2E, EditorInput,
    ::testing::Values(
        EditorCase{"RandomClickedCursorOnOk", Click(pb::kRandomButton), pb::kConfirmButton,
                   Outcome::kPasswordGenerated},
        EditorCase{"OkClickedCursorOnCloseMark", Click(pb::kConfirmButton), pb::kCloseMark,
                   Outcome::kStored},
        EditorCase{"CloseMarkClickedCursorOnRandom", Click(pb::kCloseMark), pb::kRandomButton,
                   Outcome::kClosed},
        EditorCase{"CtrlRCursorOnOk", Key('R', VK_CONTROL), pb::kConfirmButton,
                   Outcome::kPasswordGenerated},
        EditorCase{"EnterCursorOnCloseMark", Key(VK_RETURN), pb::kCloseMark, Outcome::kStored},
        EditorCase{"EscapeCursorOnOk", Key(VK_ESCAPE), pb::kConfirmButton, Outcome::kClosed}),
    [](const auto& tested) { return std::string(tested.param.name); });

struct CopyCase {
  const char* name;
  Input input;
  int cursorOn;
  std::string copied;
  bool password;
};

void PrintTo(const CopyCase& c, std::ostream* out) { *out << c.name; }

class RowCopies : public Routing, public ::testing::WithParamInterface<CopyCase> {};

// The first row selected, then the second row double-clicked or
// right-clicked: the list's own double click copies the password of the
// row under the click, the right press selects the row under the press and
// copies its login, and the control under the cursor does nothing.
TEST_P(RowCopies, CopyTheRowWhereverTheCursorIsWhenHandled) {
  const CopyCase& c = GetParam();
  StartBook(kBook);
  SelectRow(0);
  PutOnClipboard(kMarker);
  const unsigned long since = ClipboardSequence();
  Give(c.input, c.cursorOn);
  if (HasFatalFailure()) return;
  EXPECT_EQ(CopiedText(since, c.password), c.copied);
  EXPECT_EQ(Rows(), kLogins);
  EXPECT_EQ(SelectedRow(), 1);
  EXPECT_EQ(Book().EditorWindow(), nullptr) << "the editor opened";
  EXPECT_EQ(Folder().RecordFile(), RecordFileOf(kBook));
}

INSTANTIATE_TEST_SUITE_P(
    E2E, RowCopies,
    ::testing::Values(
        CopyCase{"DoubleClickCursorOnDelete", DoubleClickRow(1), pb::kDeleteButton, "secret2",
                 true},
        CopyCase{"DoubleClickCursorOnSearchField", DoubleClickRow(1), pb::kSearchField, "secret2",
                 true},
        CopyCase{"RightClickCursorOnAdd", RightClickRow(1), pb::kAddButton, "bob", false},
        CopyCase{"RightClickCursorOnSearchField", RightClickRow(1), pb::kSearchField, "bob",
                 false}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace tktest
