// The entry editor driven by real input: adding, refusing, editing,
// deleting, the random button, closing, and what the main window does
// while the editor is open.
#include <gtest/gtest.h>

#include "app/ui/controls/gadget_numbers.h"
#include "app/ui/e2e/program_fixture.h"
#include "toolkit/testing/pump.h"
#include "toolkit/testing/real_input.h"
#include "toolkit/testing/screenshot.h"

namespace tktest {
namespace {

using Editor = ProgramTest;
using Strings = std::vector<std::string>;

bool IsTopmost(HWND window) { return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

TEST_F(Editor, OpensLeftOfCentreTopmostAndDisablesTheMainWindow) {
  StartBook({"alice", "secret1"});
  // Moved first, to show that the editor goes by the screen, not the main window.
  DragBy(Main(), At(Main(), 530, 300), -80, -50);
  const HWND editor = OpenEditorWith(pb::kAddButton);
  ASSERT_NE(editor, nullptr);
  const RECT rect = RectOf(editor);
  EXPECT_EQ(rect.right - rect.left, 300);
  EXPECT_EQ(rect.bottom - rect.top, 200);
  EXPECT_EQ(rect.left, (GetSystemMetrics(SM_CXSCREEN) - 300) / 2 - 30);
  EXPECT_EQ(rect.top, (GetSystemMetrics(SM_CYSCREEN) - 200) / 2);
  EXPECT_TRUE(IsTopmost(editor));
  EXPECT_FALSE(IsTopmost(Main())) << "the main window stayed topmost";
  EXPECT_FALSE(IsWindowEnabled(Main())) << "the main window stayed enabled";
  EXPECT_EQ(TextOf(Gadget(editor, pb::kLoginLabel)), "Login:");
  EXPECT_EQ(TextOf(Gadget(editor, pb::kPasswordLabel)), "Password:");
  EXPECT_EQ(TextOf(Gadget(editor, pb::kCloseMark)), "Close");
  // The fields' pale mint and the empty message line's periwinkle.
  DrawNow(editor);
  const POINT fieldSpot = At(editor, 30 + 190, 40 + 10);
  const POINT messageSpot = At(editor, 40 + 180, 120 + 10);
  EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(fieldSpot.x, fieldSpot.y) == RGB(179, 242, 214); }))
      << "login field pixel " << std::hex << ScreenPixel(fieldSpot.x, fieldSpot.y);
  EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(messageSpot.x, messageSpot.y) == RGB(174, 187, 254); }))
      << "message line pixel " << std::hex << ScreenPixel(messageSpot.x, messageSpot.y);
  EXPECT_TRUE(SaveScreenshot(PB_ARTIFACTS_DIR, "editor")) << "no screenshot of the editor";
}

TEST_F(Editor, AddedEntriesAreAppendedAndWritten) {
  StartBook({}, false);
  ASSERT_NE(OpenEditorWith(pb::kAddButton), nullptr);
  Commit("carol", "Pass1");
  ASSERT_TRUE(PumpUntil([&] { return Folder().RecordFile() == RecordFileOf({"carol", "Pass1"}); }))
      << "the record file holds \"" << Folder().RecordFile() << "\"";
  Commit("dave", "Pass2");
  EXPECT_TRUE(PumpUntil([&] {
    return Folder().RecordFile() == RecordFileOf({"carol", "Pass1", "dave", "Pass2"});
  })) << "the record file holds \"" << Folder().RecordFile() << "\"";
  EXPECT_EQ(Rows(), (Strings{"carol", "dave"}));
  EXPECT_NE(Book().EditorWindow(), nullptr) << "the editor closed after a commit";
}

// True when some pixel of `window`'s place on the screen is pure red, the
// message line's text colour: the message is painted, not only set.
bool ShowsRed(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  const HDC screen = GetDC(nullptr);
  const HDC memory = CreateCompatibleDC(screen);
  const HBITMAP shot = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  bool red = false;
  if (shot != nullptr) {
    const HGDIOBJ old = SelectObject(memory, shot);
    BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    const auto* pixels = static_cast<const DWORD*>(bits);
    for (int i = 0; i < width * height && !red; ++i) red = (pixels[i] & 0xFFFFFF) == 0xFF0000;
    SelectObject(memory, old);
    DeleteObject(shot);
  }
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return red;
}

struct RefusedLogin {
  const char* name;
  int button;  // the editor opened to add, or to edit row 0
  const char* login;
};

class RefusedLogins : public ProgramTest, public ::testing::WithParamInterface<RefusedLogin> {};

// The refusal is seen and loses nothing: the message is painted and stays
// while the caret moves between the fields, both fields keep what was
// typed, nothing is stored; the user's first change of a field empties
// the message line.
TEST_P(RefusedLogins, AreNotStoredAndTheMessageStaysUntilAFieldChanges) {
  const Strings stored{"alice", "secret1", "bob", "secret2"};
  StartBook(stored);
  if (GetParam().button == pb::kEditButton) SelectRow(0);
  const HWND editor = OpenEditorWith(GetParam().button);
  ASSERT_NE(editor, nullptr);
  FillAndConfirm(GetParam().login, "another");
  const HWND message = Gadget(editor, pb::kMessageLine);
  const HWND loginField = Gadget(editor, pb::kLoginField);
  const HWND passwordField = Gadget(editor, pb::kPasswordField);
  ASSERT_TRUE(PumpUntil([&] { return TextOf(message) == "This username already exists!"; }))
      << "the message line says \"" << TextOf(message) << "\"";
  EXPECT_TRUE(PumpUntil([&] { return ShowsRed(message); })) << "the message is not painted";
  EXPECT_EQ(TextOf(loginField), GetParam().login) << "the login field lost what was typed";
  EXPECT_EQ(TextOf(passwordField), "another") << "the password field lost what was typed";
  ASSERT_TRUE(PumpUntil([&] { return Book().ThreadState().hwndFocus == loginField; }))
      << "the caret is not in the login field, whose text was refused";
  // The caret going over to the other field changes no text.
  PressKey(VK_TAB);
  ASSERT_TRUE(PumpUntil([&] { return Book().ThreadState().hwndFocus == passwordField; }))
      << "Tab did not reach the password field";
  EXPECT_EQ(TextOf(message), "This username already exists!") << "the message went with the caret";
  EXPECT_EQ(Rows(), (Strings{"alice", "bob"}));
  EXPECT_EQ(Folder().RecordFile(), RecordFileOf(stored)) << "a refused login was stored";
  TypeInto(passwordField, "2");
  EXPECT_TRUE(PumpUntil([&] { return TextOf(message).empty(); }))
      << "a changed field left the message \"" << TextOf(message) << "\"";
  // A new login afterwards is stored: every earlier input has been handled.
  FillAndConfirm("carol", "secret3");
  const bool edit = GetParam().button == pb::kEditButton;
  const Strings book = edit ? Strings{"carol", "secret3", "bob", "secret2"}
                            : Strings{"alice", "secret1", "bob", "secret2", "carol", "secret3"};
  ASSERT_TRUE(PumpUntil([&] { return Folder().RecordFile() == RecordFileOf(book); }))
      << "the record file holds \"" << Folder().RecordFile() << "\"";
  EXPECT_EQ(Rows(), edit ? (Strings{"carol", "bob"}) : (Strings{"alice", "bob", "carol"}));
}

// An edit of row 0 (alice, secret1) may keep its own texts, not take
// another entry's.
INSTANTIATE_TEST_SUITE_P(E2E, RefusedLogins,
                         ::testing::Values(RefusedLogin{"StoredLogin", pb::kAddButton, "bob"},
                                           RefusedLogin{"StoredPassword", pb::kAddButton, "secret1"},
                                           RefusedLogin{"EditToAnotherLogin", pb::kEditButton, "bob"},
                                           RefusedLogin{"EditToAnotherPassword", pb::kEditButton,
                                                        "secret2"}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// The edit is done with its OK: the editor closes, so nothing typed
// afterwards can go to an editor with no row to change.
TEST_F(Editor, EditModeFillsTheFieldsReplacesInPlaceAndCloses) {
  StartBook({"alice", "secret1", "bob", "secret2", "carol", "secret3"});
  SelectRow(1);
  const HWND editor = OpenEditorWith(pb::kEditButton);
  ASSERT_NE(editor, nullptr);
  const HWND loginField = Gadget(editor, pb::kLoginField);
  const HWND passwordField = Gadget(editor, pb::kPasswordField);
  EXPECT_TRUE(PumpUntil([&] { return TextOf(loginField) == "bob"; }));
  EXPECT_EQ(TextOf(passwordField), "secret2");
  FillAndConfirm("robert", "changed2");
  ASSERT_TRUE(PumpUntil([&] {
    return Folder().RecordFile() ==
           RecordFileOf({"alice", "secret1", "robert", "changed2", "carol", "secret3"});
  })) << "the record file holds \"" << Folder().RecordFile() << "\"";
  EXPECT_EQ(Rows(), (Strings{"alice", "robert", "carol"}));
  EXPECT_EQ(SelectedRow(), -1);
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(editor); })) << "the editor stayed open after the edit";
  EXPECT_TRUE(PumpUntil([&] { return IsWindowEnabled(Main()) != FALSE; }));
  // Put back on top after the editor has gone, which another process sees
  // a moment after the editor's handle goes.
  EXPECT_TRUE(PumpUntil([&] { return IsTopmost(Main()); })) << "the main window is not on top";
}

// A replace whose save fails is still done: after the message the editor
// closes, with the change in the list.
TEST_F(Editor, EditModeClosesAfterTheMessageOfAFailedSave) {
  StartBook({"alice", "secret1", "bob", "secret2"});
  // Longer than the file the program read: it sees another program's
  // hand, and a line no save writes keeps it from merging it.
  const std::string theirs =
      RecordFileOf({"alice", "secret1", "bob", "secret2", "zoe", "x"}) + "not*Base64\r\n";
  Folder().WriteRecordFile(theirs);
  SelectRow(1);
  const HWND editor = OpenEditorWith(pb::kEditButton);
  ASSERT_NE(editor, nullptr);
  FillAndConfirm("robert", "changed2");
  const HWND box = Book().WaitMessageBox();
  ASSERT_NE(box, nullptr) << "the refused save showed no message box";
  PressOk(box);
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(editor); })) << "the editor stayed open";
  EXPECT_TRUE(PumpUntil([&] { return IsWindowEnabled(Main()) != FALSE; }));
  EXPECT_EQ(Rows(), (Strings{"alice", "robert"})) << "the change is not on screen";
  EXPECT_EQ(Folder().RecordFile(), theirs) << "the other program's file was overwritten";
}

// Keeping the entry's own login, or taking its own password as login, is
// no repeat of another entry's text.
TEST_F(Editor, EditModeMayKeepTheEntrysOwnTexts) {
  StartBook({"alice", "secret1", "bob", "secret2"});
  SelectRow(1);
  ASSERT_NE(OpenEditorWith(pb::kEditButton), nullptr);
  FillAndConfirm("bob", "changed2");
  ASSERT_TRUE(PumpUntil([&] {
    return Folder().RecordFile() == RecordFileOf({"alice", "secret1", "bob", "changed2"});
  })) << "the record file holds \"" << Folder().RecordFile() << "\"";
  ASSERT_TRUE(PumpUntil([&] { return Book().EditorWindow() == nullptr; })) << "the editor stayed";
  SelectRow(1);
  ASSERT_NE(OpenEditorWith(pb::kEditButton), nullptr);
  FillAndConfirm("changed2", "changed2");
  EXPECT_TRUE(PumpUntil([&] {
    return Folder().RecordFile() == RecordFileOf({"alice", "secret1", "changed2", "changed2"});
  })) << "the record file holds \"" << Folder().RecordFile() << "\"";
}

// Edit with no row selected opens nothing (it only beeps): there is no
// entry to change, and an editor would drop whatever is typed into it.
TEST_F(Editor, EditWithoutSelectionOpensNothing) {
  StartBook({"alice", "secret1"});
  ASSERT_EQ(SelectedRow(), -1);
  LeftClick(CentreOf(Gadget(Main(), pb::kEditButton)));
  // The typing still goes to the search field: the press has been handled.
  const HWND search = Gadget(Main(), pb::kSearchField);
  ASSERT_TRUE(PumpUntil([&] { return Book().ThreadState().hwndFocus == search; }))
      << "the focus left the search field: an editor opened";
  Settle(search);
  EXPECT_EQ(Book().EditorWindow(), nullptr) << "an editor opened";
  EXPECT_EQ(Book().VisibleWindows().size(), 1u);
  EXPECT_TRUE(IsWindowEnabled(Main()) != FALSE);
  EXPECT_EQ(Folder().RecordFile(), RecordFileOf({"alice", "secret1"}));
}

TEST_F(Editor, DeleteRemovesTheSelectedEntry) {
  StartBook({"alice", "secret1", "bob", "secret2", "carol", "secret3"});
  SelectRow(1);
  LeftClick(CentreOf(Gadget(Main(), pb::kDeleteButton)));
  ASSERT_TRUE(PumpUntil([&] { return Rows().size() == 2; })) << "no row was removed";
  EXPECT_EQ(Rows(), (Strings{"alice", "carol"}));
  EXPECT_TRUE(PumpUntil([&] {
    return Folder().RecordFile() == RecordFileOf({"alice", "secret1", "carol", "secret3"});
  })) << "the record file holds \"" << Folder().RecordFile() << "\"";
}

TEST_F(Editor, RandomButtonFillsTheOwnPasswordField) {
  StartBook({});
  const HWND editor = OpenEditorWith(pb::kAddButton);
  ASSERT_NE(editor, nullptr);
  const HWND passwordField = Gadget(editor, pb::kPasswordField);
  LeftClick(CentreOf(Gadget(editor, pb::kRandomButton)));
  ASSERT_TRUE(PumpUntil([&] { return !TextOf(passwordField).empty(); })) << "no password";
  const std::string password = TextOf(passwordField);
  EXPECT_EQ(password.size(), 15u) << password;
  for (const char c : password) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << password;
}

TEST_F(Editor, CloseMarkClosesTheEditorAndFreesTheMainWindow) {
  StartBook({"alice", "secret1"});
  const HWND editor = OpenEditorWith(pb::kAddButton);
  ASSERT_NE(editor, nullptr);
  LeftClick(CentreOf(Gadget(editor, pb::kCloseMark)));
  ASSERT_TRUE(PumpUntil([&] { return !IsWindow(editor); })) << "the editor stayed";
  EXPECT_TRUE(PumpUntil([&] { return IsWindowEnabled(Main()) != FALSE; }));
  // Put back on top after the editor has gone, which another process sees
  // a moment after the editor's handle goes.
  EXPECT_TRUE(PumpUntil([&] { return IsTopmost(Main()); })) << "the main window is not on top";
  // The main window's buttons work again.
  EXPECT_NE(OpenEditorWith(pb::kAddButton), nullptr);
}

TEST_F(Editor, AltF4OnTheEditorEndsTheProgram) {
  StartBook({"alice", "secret1"});
  const HWND editor = OpenEditorWith(pb::kAddButton);
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == editor; }))
      << "the editor is not in the foreground";
  PressChord(VK_MENU, VK_F4);
  EXPECT_EQ(Book().WaitExit(), 0u) << "Alt+F4 on the editor did not end the program with 0";
}

TEST_F(Editor, DraggingTheBackgroundMovesTheEditor) {
  StartBook({});
  const HWND editor = OpenEditorWith(pb::kAddButton);
  ASSERT_NE(editor, nullptr);
  const RECT before = RectOf(editor);
  // Between the confirm button and the bottom edge: only the skin is there.
  DragBy(editor, At(editor, 60, 175), 70, 40);
  const RECT after = RectOf(editor);
  // The move loop may lose the first pixel or two of the drag.
  EXPECT_NEAR(after.left, before.left + 70, 3);
  EXPECT_NEAR(after.top, before.top + 40, 3);
}

// The press on the add button opens the editor and, while the button is
// held, the new editor follows the mouse.
TEST_F(Editor, HeldAddButtonDragsTheNewEditor) {
  StartBook({});
  const POINT add = CentreOf(Gadget(Main(), pb::kAddButton));
  LeftPress(add);
  const HWND editor = Book().WaitEditorWindow();
  ASSERT_NE(editor, nullptr) << "the editor did not open";
  ASSERT_TRUE(PumpUntil([&] { return Book().ThreadState().hwndMoveSize == editor; }))
      << "the new editor does not follow the held button";
  const RECT before = RectOf(editor);
  FollowPointer(editor, add, -150, -60);
  const RECT after = RectOf(editor);
  // The move loop may lose the first pixel or two of the drag.
  EXPECT_NEAR(after.left, before.left - 150, 3);
  EXPECT_NEAR(after.top, before.top - 60, 3);
}

// With the editor open the main window's buttons do nothing, even where
// the editor lies over them.
TEST_F(Editor, MainButtonsDoNothingWhileTheEditorIsOpen) {
  StartBook({"alice", "secret1", "bob", "secret2"});
  SelectRow(0);
  const HWND editor = OpenEditorWith(pb::kAddButton);
  ASSERT_NE(editor, nullptr);
  const std::string file = Folder().RecordFile();
  const HWND loginField = Gadget(editor, pb::kLoginField);
  TypeInto(loginField, "a");
  for (const int button : {pb::kDeleteButton, pb::kCloseButton, pb::kMinimiseButton,
                           pb::kEditButton, pb::kAddButton}) {
    LeftClick(CentreOf(Gadget(Main(), button)));
    // The press is judged where the cursor is when it is handled.
    Settle(loginField);
  }
  // Now the editor over the delete button: a press there on the editor's
  // skin only moves the editor.
  const POINT deleteButton = CentreOf(Gadget(Main(), pb::kDeleteButton));
  const POINT editorSpot = At(editor, 60, 175);
  DragBy(editor, editorSpot, deleteButton.x - editorSpot.x, deleteButton.y - editorSpot.y);
  LeftClick(deleteButton);
  Settle(loginField);
  EXPECT_TRUE(Book().Running()) << "the close button acted";
  EXPECT_FALSE(IsIconic(Main())) << "the minimise button acted";
  EXPECT_EQ(Rows(), (Strings{"alice", "bob"})) << "the delete button acted";
  EXPECT_EQ(Folder().RecordFile(), file);
  EXPECT_EQ(Book().VisibleWindows().size(), 2u) << "a second editor opened";
  EXPECT_EQ(Book().EditorWindow(), editor);
}

// Presses on the login list, the search field and the editor's two fields
// never start moving a window.  With the button still held the program
// answers a question (the list's selection, a field's text after a
// keystroke) only once it has handled the press and waits again, and a
// move started by the press would show by then.
TEST_F(Editor, PressesOnListAndFieldsStartNoMove) {
  StartBook({"alice", "secret1"});
  const POINT row = RowPoint(0);
  LeftPress(row);
  EXPECT_TRUE(PumpUntil([&] { return SelectedRow() == 0; })) << "the press selected no row";
  EXPECT_EQ(Book().ThreadState().hwndMoveSize, nullptr) << "a press on the list started a move";
  LeftRelease(row);
  const auto heldPressOnField = [&](HWND field) {
    TypeInto(field, "a");
    const POINT at = CentreOf(field);
    LeftPress(at);
    Settle(field);
    EXPECT_EQ(Book().ThreadState().hwndMoveSize, nullptr) << "a press on a field started a move";
    LeftRelease(at);
  };
  heldPressOnField(Gadget(Main(), pb::kSearchField));
  const HWND editor = OpenEditorWith(pb::kAddButton);
  ASSERT_NE(editor, nullptr);
  heldPressOnField(Gadget(editor, pb::kLoginField));
  heldPressOnField(Gadget(editor, pb::kPasswordField));
}

}  // namespace
}  // namespace tktest
