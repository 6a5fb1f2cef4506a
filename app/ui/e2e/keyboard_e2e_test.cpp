// The keyboard as in any Windows dialog, a quick second press on a button,
// long logins in the list, and the windows' name and icon, all on the real
// program with real input.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/clipboard/privacy_formats.h"
#include "app/ui/controls/gadget_numbers.h"
#include "app/ui/e2e/program_fixture.h"
#include "toolkit/testing/clipboard_probe.h"
#include "toolkit/testing/pump.h"
#include "toolkit/testing/real_input.h"

namespace tktest {
namespace {

using Keyboard = ProgramTest;
using Strings = std::vector<std::string>;

const Strings kBook{"alice", "secret1", "bob", "secret2", "carol", "secret3"};
constexpr const char* kMarker = "harness text";

using pb::kPrivacyFormats;

bool RunsOnWine() {
  return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
}

std::string WindowText(HWND window) {
  char text[128] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// The harness types without clicking first: the keys go wherever the
// program has put the focus.
class Typing : public Keyboard {
 protected:
  HWND Focused() { return Book().ThreadState().hwndFocus; }
  // Waits until `field` has the focus, then types `text` into it.
  void TypeAtFocus(HWND field, const std::string& text, const std::string& expected) {
    ASSERT_TRUE(PumpUntil([&] { return Focused() == field; }))
        << "the focus is on " << Focused() << ", not on the field " << field;
    TypeText(text);
    ASSERT_TRUE(PumpUntil([&] { return TextOf(field) == expected; }))
        << "typed \"" << text << "\", the field shows \"" << TextOf(field) << "\"";
  }
};

TEST_F(Typing, AfterStartUpGoesToTheSearchField) {
  StartBook(kBook);
  const HWND search = Gadget(Main(), pb::kSearchField);
  TypeAtFocus(search, "bob", "bob");
  EXPECT_TRUE(PumpUntil([&] { return SelectedRow() == 1; })) << "the search did not run";
}

struct OpenCase {
  const char* name;
  int button;
  int selectedRow;  // -1: none
};

class CaretOnOpening : public Typing, public ::testing::WithParamInterface<OpenCase> {};

// In edit mode the login is selected, so typing replaces it, as in a dialog.
TEST_P(CaretOnOpening, IsInTheLoginField) {
  StartBook(kBook);
  if (GetParam().selectedRow >= 0) SelectRow(GetParam().selectedRow);
  const HWND editor = OpenEditorWith(GetParam().button);
  ASSERT_NE(editor, nullptr);
  TypeAtFocus(Gadget(editor, pb::kLoginField), "zed", "zed");
}

INSTANTIATE_TEST_SUITE_P(E2E, CaretOnOpening,
                         ::testing::Values(OpenCase{"AddMode", pb::kAddButton, -1},
                                           OpenCase{"EditMode", pb::kEditButton, 1}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(Typing, TabAndShiftTabMoveBetweenTheEditorsFields) {
  StartBook({});
  const HWND editor = OpenEditorWith(pb::kAddButton);
  ASSERT_NE(editor, nullptr);
  const HWND login = Gadget(editor, pb::kLoginField);
  const HWND password = Gadget(editor, pb::kPasswordField);
  TypeAtFocus(login, "carol", "carol");
  PressKey(VK_TAB);
  TypeAtFocus(password, "pw1", "pw1");
  PressKey(VK_TAB);
  // Reached by the keyboard, a field's text is selected: typing replaces it.
  TypeAtFocus(login, "dave", "dave");
  PressChord(VK_SHIFT, VK_TAB);
  TypeAtFocus(password, "pw2", "pw2");
  PressChord(VK_SHIFT, VK_TAB);
  TypeAtFocus(login, "eve", "eve");
  EXPECT_EQ(TextOf(password), "pw2") << "a Tab reached the field as a character";
}

TEST_F(Typing, EnterCommitsAsTheConfirmButton) {
  StartBook({"alice", "secret1"});
  const HWND editor = OpenEditorWith(pb::kAddButton);
  ASSERT_NE(editor, nullptr);
  const HWND login = Gadget(editor, pb::kLoginField);
  const HWND password = Gadget(editor, pb::kPasswordField);
  TypeAtFocus(login, "carol", "carol");
  PressKey(VK_TAB);
  TypeAtFocus(password, "Pass1", "Pass1");
  PressKey(VK_RETURN);
  ASSERT_TRUE(PumpUntil([&] {
    return Folder().RecordFile() == RecordFileOf({"alice", "secret1", "carol", "Pass1"});
  })) << "the record file holds \"" << Folder().RecordFile() << "\"";
  EXPECT_TRUE(PumpUntil([&] { return TextOf(login).empty() && TextOf(password).empty(); }))
      << "the fields were not emptied";
  EXPECT_EQ(Rows(), (Strings{"alice", "carol"}));
  EXPECT_NE(Book().EditorWindow(), nullptr) << "the editor closed after Enter";
}

TEST_F(Typing, EscapeClosesTheEditorAndTypingGoesToTheSearchField) {
  StartBook(kBook);
  const HWND editor = OpenEditorWith(pb::kAddButton);
  ASSERT_NE(editor, nullptr);
  TypeAtFocus(Gadget(editor, pb::kLoginField), "x", "x");
  PressKey(VK_ESCAPE);
  // The typed login is asked about; No, by its key, drops it.
  ASSERT_NE(Book().WaitMessageBox(), nullptr) << "Escape dropped the typed login without a word";
  PressKey('N');
  ASSERT_TRUE(PumpUntil([&] { return !IsWindow(editor); })) << "Escape left the editor open";
  EXPECT_TRUE(PumpUntil([&] { return IsWindowEnabled(Main()) != FALSE; }));
  TypeAtFocus(Gadget(Main(), pb::kSearchField), "carol", "carol");
  EXPECT_TRUE(PumpUntil([&] { return SelectedRow() == 2; })) << "the search did not run";
  EXPECT_EQ(Folder().RecordFile(), RecordFileOf(kBook)) << "Escape stored something";
}

TEST_F(Typing, CloseMarkLeavesTypingToTheSearchField) {
  StartBook(kBook);
  const HWND editor = OpenEditorWith(pb::kAddButton);
  ASSERT_NE(editor, nullptr);
  LeftClick(CentreOf(Gadget(editor, pb::kCloseMark)));
  ASSERT_TRUE(PumpUntil([&] { return !IsWindow(editor); })) << "the editor stayed";
  TypeAtFocus(Gadget(Main(), pb::kSearchField), "bob", "bob");
}

TEST_F(Keyboard, UpAndDownMoveTheListsSelection) {
  StartBook({"alice", "secret1", "bob", "secret2", "carol", "secret3", "dave", "secret4"});
  SelectRow(1);
  PressKey(VK_DOWN);
  EXPECT_TRUE(PumpUntil([&] { return SelectedRow() == 2; })) << "Down: row " << SelectedRow();
  PressKey(VK_DOWN);
  EXPECT_TRUE(PumpUntil([&] { return SelectedRow() == 3; })) << "Down: row " << SelectedRow();
  PressKey(VK_UP);
  EXPECT_TRUE(PumpUntil([&] { return SelectedRow() == 2; })) << "Up: row " << SelectedRow();
}

TEST_F(Keyboard, TabMovesBetweenTheSearchFieldAndTheList) {
  StartBook(kBook);
  const HWND list = Gadget(Main(), pb::kLoginList);
  const HWND search = Gadget(Main(), pb::kSearchField);
  ASSERT_TRUE(PumpUntil([&] { return Book().ThreadState().hwndFocus == search; }));
  PressKey(VK_TAB);
  ASSERT_TRUE(PumpUntil([&] { return Book().ThreadState().hwndFocus == list; }))
      << "Tab did not reach the list";
  PressChord(VK_SHIFT, VK_TAB);
  EXPECT_TRUE(PumpUntil([&] { return Book().ThreadState().hwndFocus == search; }))
      << "Shift+Tab did not go back to the search field";
}

// Another window takes the foreground (as Alt+Tab would), then `window`
// comes back to the front.
void AwayAndBack(HWND window) {
  const HWND other = CreateWindowExA(0, "STATIC", "elsewhere", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40,
                                     nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(other, nullptr) << "CreateWindowExA failed, error " << GetLastError();
  SetForegroundWindow(other);
  const bool away = PumpUntil([&] { return GetForegroundWindow() == other; });
  SetForegroundWindow(window);
  const bool back = PumpUntil([&] { return GetForegroundWindow() == window; });
  DestroyWindow(other);
  ASSERT_TRUE(away) << "the harness window did not come to the front";
  ASSERT_TRUE(back) << "the program's window did not come back to the front";
}

TEST_F(Typing, FocusComesBackToTheListWithTheMainWindow) {
  StartBook(kBook);
  SelectRow(1);
  const HWND list = Gadget(Main(), pb::kLoginList);
  ASSERT_TRUE(PumpUntil([&] { return Focused() == list; }));
  AwayAndBack(Main());
  ASSERT_TRUE(PumpUntil([&] { return Focused() == list; })) << "the focus is on " << Focused();
  PressKey(VK_DOWN);
  EXPECT_TRUE(PumpUntil([&] { return SelectedRow() == 2; })) << "Down: row " << SelectedRow();
}

TEST_F(Typing, FocusComesBackToTheFieldWithTheEditor) {
  StartBook({});
  const HWND editor = OpenEditorWith(pb::kAddButton);
  ASSERT_NE(editor, nullptr);
  const HWND password = Gadget(editor, pb::kPasswordField);
  TypeAtFocus(Gadget(editor, pb::kLoginField), "carol", "carol");
  PressKey(VK_TAB);
  TypeAtFocus(password, "pw", "pw");
  AwayAndBack(editor);
  TypeAtFocus(password, "1", "pw1");
}

struct CopyKeyCase {
  const char* name;
  WORD key;
  const char* copied;  // the second row's password or login
  bool password;
  // The second row found by a search, the caret in the search field with
  // none of its text selected; else selected with a click in the list.
  bool inSearchField = false;
};

class CopyKeys : public ProgramTest, public ::testing::WithParamInterface<CopyKeyCase> {};

// The keys take the mouse's paths: the password kept out of history and
// wiped later, the login as plain text.
TEST_P(CopyKeys, CopyTheSelectedRow) {
  StartBook(kBook);
  if (GetParam().inSearchField) {
    TypeInto(Gadget(Main(), pb::kSearchField), "bob");
    ASSERT_TRUE(PumpUntil([&] { return SelectedRow() == 1; })) << "the search found no row";
  } else {
    SelectRow(1);
  }
  PutOnClipboard(kMarker);
  const unsigned long since = ClipboardSequence();
  PressChord(VK_CONTROL, GetParam().key);
  ASSERT_EQ(CopiedText(since, GetParam().password), GetParam().copied);
  for (const char* name : kPrivacyFormats) {
    if (GetParam().password) {
      EXPECT_EQ(ClipboardFormatValue(name), 0ul) << "format \"" << name << "\"";
    } else {
      EXPECT_EQ(ClipboardFormatValue(name), std::nullopt) << "format \"" << name << "\"";
    }
  }
  EXPECT_EQ(SelectedRow(), 1) << "the key changed the selection";
}

INSTANTIATE_TEST_SUITE_P(E2E, CopyKeys,
                         ::testing::Values(CopyKeyCase{"CtrlCPassword", 'C', "secret2", true},
                                           CopyKeyCase{"CtrlBLogin", 'B', "bob", false},
                                           CopyKeyCase{"CtrlCInSearchField", 'C', "secret2", true,
                                                       true},
                                           CopyKeyCase{"CtrlBInSearchField", 'B', "bob", false,
                                                       true}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(Keyboard, CtrlCPasswordIsWipedAfterItsLifetime) {
  StartBook(kBook);
  SelectRow(2);
  const unsigned long since = ClipboardSequence();
  PressChord(VK_CONTROL, 'C');
  ASSERT_EQ(CopiedText(since, true), "secret3");
  const auto copied = std::chrono::steady_clock::now();
  ExpectWipedAfterItsLifetime(copied);
}

struct FieldCopyCase {
  const char* name;
  bool inEditor;  // the editor's login field, else the search field
};

class CtrlCInAField : public Typing, public ::testing::WithParamInterface<FieldCopyCase> {};

// An edit field keeps its own Ctrl+C: the selected text, as plain text,
// even with a row selected whose password the list's Ctrl+C would copy.
TEST_P(CtrlCInAField, CopiesTheFieldsSelectedText) {
  StartBook(kBook);
  SelectRow(1);
  HWND field = Gadget(Main(), pb::kSearchField);
  if (GetParam().inEditor) {
    const HWND editor = OpenEditorWith(pb::kEditButton);
    ASSERT_NE(editor, nullptr);
    field = Gadget(editor, pb::kLoginField);
    TypeAtFocus(field, "bobby", "bobby");
  } else {
    Focus(field);
    TypeAtFocus(field, "bob", "bob");
  }
  const std::string text = TextOf(field);
  PutOnClipboard(kMarker);
  const unsigned long since = ClipboardSequence();
  PressKey(VK_END);
  PressChord(VK_SHIFT, VK_HOME);
  PressChord(VK_CONTROL, 'C');
  ASSERT_EQ(CopiedText(since, false), text);
  EXPECT_EQ(ClipboardFormatValue(kPrivacyFormats[3]), std::nullopt) << "copied as a password";
}

INSTANTIATE_TEST_SUITE_P(E2E, CtrlCInAField,
                         ::testing::Values(FieldCopyCase{"SearchField", false},
                                           FieldCopyCase{"EditorLoginField", true}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// The picture an image button shows now.
LRESULT PictureOf(HWND button) { return SendMessageA(button, STM_GETIMAGE, IMAGE_BITMAP, 0); }

struct OpeningKeyCase {
  const char* name;
  WORD modifier;  // 0: none
  WORD key;
  // Where the second row was selected and the focus is: the list (a click)
  // or the search field (a search).
  bool inList;
  const char* loginShown;  // "" in add mode, the row's login in edit mode
};

class OpeningKeys : public Typing, public ::testing::WithParamInterface<OpeningKeyCase> {};

// The keys take the add and edit buttons' own path: with a row selected,
// add mode opens empty and edit mode shows the row.
TEST_P(OpeningKeys, OpenTheEditorAsTheirButton) {
  const OpeningKeyCase& c = GetParam();
  StartBook(kBook);
  if (c.inList) {
    SelectRow(1);
  } else {
    TypeInto(Gadget(Main(), pb::kSearchField), "bob");
    ASSERT_TRUE(PumpUntil([&] { return SelectedRow() == 1; })) << "the search found no row";
  }
  if (c.modifier != 0) {
    PressChord(c.modifier, c.key);
  } else {
    PressKey(c.key);
  }
  const HWND editor = Book().WaitEditorWindow();
  ASSERT_NE(editor, nullptr) << "the key opened no editor";
  const HWND login = Gadget(editor, pb::kLoginField);
  ASSERT_TRUE(PumpUntil([&] { return Focused() == login; })) << "the caret is not in the login field";
  EXPECT_EQ(TextOf(login), c.loginShown);
  EXPECT_FALSE(IsWindowEnabled(Main())) << "the main window stays usable behind the editor";
  // The key went to nothing but the program: no character reached a field.
  TypeAtFocus(login, "zed", "zed");
}

INSTANTIATE_TEST_SUITE_P(
    E2E, OpeningKeys,
    ::testing::Values(OpeningKeyCase{"CtrlNInSearchField", VK_CONTROL, 'N', false, ""},
                      OpeningKeyCase{"CtrlNInList", VK_CONTROL, 'N', true, ""},
                      OpeningKeyCase{"InsertInList", 0, VK_INSERT, true, ""},
                      OpeningKeyCase{"InsertInSearchField", 0, VK_INSERT, false, ""},
                      OpeningKeyCase{"F2InList", 0, VK_F2, true, "bob"},
                      OpeningKeyCase{"F2InSearchField", 0, VK_F2, false, "bob"},
                      OpeningKeyCase{"EnterInList", 0, VK_RETURN, true, "bob"}),
    [](const auto& tested) { return std::string(tested.param.name); });

// The key shows the delete button pressed while it asks, and the normal
// picture once the question is answered.
TEST_F(Typing, DeleteInTheListShowsTheDeleteButtonPressedWhileItAsks) {
  StartBook(kBook);
  SelectRow(1);
  const HWND button = Gadget(Main(), pb::kDeleteButton);
  const LRESULT normal = PictureOf(button);
  KeyDown(VK_DELETE);
  const HWND box = Book().WaitMessageBox();
  ASSERT_NE(box, nullptr) << "the Delete key asked nothing";
  EXPECT_TRUE(PumpUntil([&] { return PictureOf(button) != normal; }))
      << "no pressed picture while the key asks";
  KeyUp(VK_DELETE);
  PressKey('Y');
  ASSERT_TRUE(PumpUntil([&] { return Rows() == Strings{"alice", "carol"}; }))
      << "Yes deleted no row";
  EXPECT_TRUE(PumpUntil([&] { return PictureOf(button) == normal; }))
      << "the pressed picture stayed after the answer";
  EXPECT_EQ(Folder().RecordFile(), RecordFileOf({"alice", "secret1", "carol", "secret3"}));
}

struct RandomKeyCase {
  const char* name;
  WORD modifier;
};

class RandomKeys : public Typing, public ::testing::WithParamInterface<RandomKeyCase> {};

// Ctrl+R and Alt+R press Random; Alt+R opens no menu mode, which would eat
// the next keystroke (and on Windows beep).
TEST_P(RandomKeys, FillThePasswordFieldAsTheRandomButton) {
  StartBook({});
  const HWND editor = OpenEditorWith(pb::kAddButton);
  ASSERT_NE(editor, nullptr);
  const HWND login = Gadget(editor, pb::kLoginField);
  const HWND password = Gadget(editor, pb::kPasswordField);
  const HWND button = Gadget(editor, pb::kRandomButton);
  const LRESULT normal = PictureOf(button);
  TypeAtFocus(login, "carol", "carol");
  KeyDown(GetParam().modifier);
  KeyDown('R');
  ASSERT_TRUE(PumpUntil([&] { return TextOf(password).size() == 15; }))
      << "the password field shows \"" << TextOf(password) << "\"";
  EXPECT_TRUE(PumpUntil([&] { return PictureOf(button) != normal; }))
      << "no pressed picture while the key is down";
  KeyUp('R');
  KeyUp(GetParam().modifier);
  EXPECT_TRUE(PumpUntil([&] { return PictureOf(button) == normal; }))
      << "the pressed picture stayed after the key's release";
  EXPECT_EQ(Book().ThreadState().flags & (GUI_INMENUMODE | GUI_SYSTEMMENUMODE | GUI_POPUPMENUMODE),
            0u)
      << "the key started a menu";
  TypeAtFocus(login, "x", "carolx");
}

INSTANTIATE_TEST_SUITE_P(E2E, RandomKeys,
                         ::testing::Values(RandomKeyCase{"CtrlR", VK_CONTROL},
                                           RandomKeyCase{"AltR", VK_MENU}),
                         [](const auto& tested) { return std::string(tested.param.name); });

class SearchFieldToList : public Typing, public ::testing::WithParamInterface<WORD> {};

// From the search field Enter and Down go to the list, the hit selected,
// so that the next Down goes on from the hit.
TEST_P(SearchFieldToList, WithTheHitSelected) {
  StartBook(kBook);
  const HWND list = Gadget(Main(), pb::kLoginList);
  TypeAtFocus(Gadget(Main(), pb::kSearchField), "bob", "bob");
  ASSERT_TRUE(PumpUntil([&] { return SelectedRow() == 1; })) << "the search found no row";
  PressKey(GetParam());
  ASSERT_TRUE(PumpUntil([&] { return Focused() == list; })) << "the focus is on " << Focused();
  EXPECT_EQ(SelectedRow(), 1);
  PressKey(VK_DOWN);
  EXPECT_TRUE(PumpUntil([&] { return SelectedRow() == 2; })) << "Down: row " << SelectedRow();
}

INSTANTIATE_TEST_SUITE_P(E2E, SearchFieldToList, ::testing::Values(VK_RETURN, VK_DOWN),
                         [](const auto& tested) {
                           return std::string(tested.param == VK_RETURN ? "Enter" : "Down");
                         });

// Two clicks within the double-click time: the button's window class turns
// the second into a double click, which must act as a press all the same.
class QuickSecondPress : public ProgramTest {
 protected:
  // Clicks `at` twice, the second time as soon as `firstDone` holds.  The
  // second click is stamped a moment after the first, as a quick user's
  // mouse stamps it, so that it is a double click however long a loaded
  // machine takes over the first.
  void ClickTwice(POINT at, const std::function<bool()>& firstDone) {
    const DWORD first = GetTickCount();
    ASSERT_TRUE(LeftClickStamped(at, first));
    if (!PumpUntil(firstDone)) {
      const HWND box = Book().WaitMessageBox(0ms);
      FAIL() << "the first press did not act"
             << (box != nullptr ? ": the program shows \"" + MessageTextOf(box) + "\""
                                : std::string(" and the program shows no message box"));
    }
    ASSERT_TRUE(LeftClickStamped(at, first + kQuickSecondMs));
  }
  // Well within the double-click time (500 ms).
  static constexpr DWORD kQuickSecondMs = 100;
};

TEST_F(QuickSecondPress, OnRandomGivesASecondPassword) {
  StartBook({});
  const HWND editor = OpenEditorWith(pb::kAddButton);
  ASSERT_NE(editor, nullptr);
  const HWND password = Gadget(editor, pb::kPasswordField);
  std::string first;
  ClickTwice(CentreOf(Gadget(editor, pb::kRandomButton)), [&] {
    first = TextOf(password);
    return !first.empty();
  });
  EXPECT_TRUE(PumpUntil([&] { return TextOf(password) != first; }))
      << "the second press left the first password " << first;
  EXPECT_EQ(TextOf(password).size(), 15u);
}

TEST_F(QuickSecondPress, OnOkStoresASecondEntry) {
  StartBook({});
  const HWND editor = OpenEditorWith(pb::kAddButton);
  ASSERT_NE(editor, nullptr);
  const HWND login = Gadget(editor, pb::kLoginField);
  const HWND password = Gadget(editor, pb::kPasswordField);
  TypeInto(login, "carol");
  TypeInto(password, "Pass1");
  // Once the first press has emptied the fields, the harness fills them
  // again at once: a user's paste, with no time for real typing.  The
  // commit empties the login field first and the password field last, so
  // only an empty password field says the first press is done; a fill
  // after the login field alone lost its password to the rest of the
  // commit on a loaded machine.
  ClickTwice(CentreOf(Gadget(editor, pb::kConfirmButton)), [&] {
    if (!TextOf(login).empty() || !TextOf(password).empty()) return false;
    SendMessageA(login, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("dave"));
    SendMessageA(password, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Pass2"));
    return true;
  });
  if (HasFatalFailure()) return;
  // The commit empties the fields after its save: the file is read only
  // then.  Read while the program saves, it makes the save fail, since Wine
  // refuses to rename a file over one that is open, whatever its sharing.
  const std::string expected = RecordFileOf({"carol", "Pass1", "dave", "Pass2"});
  const bool emptied = PumpUntil([&] { return TextOf(login).empty() && TextOf(password).empty(); });
  if (emptied && Folder().RecordFile() == expected) return;
  // Who lost the second entry: fields still filled and a message box mean
  // the program took the press and its save failed; filled with no box,
  // that it took no second press; emptied fields, that it took the press
  // but did not store the entry; anything else, that the harness's fill
  // was undone before the press, a race of the harness.
  const std::string loginShown = TextOf(login);
  const std::string passwordShown = TextOf(password);
  if (loginShown == "dave" && passwordShown == "Pass2") {
    if (const HWND box = Book().WaitMessageBox(0ms); box != nullptr) {
      ADD_FAILURE() << "the program took the second press, and its save failed: \""
                    << MessageTextOf(box) << "\"";
      return;
    }
    POINT cursor{};
    GetCursorPos(&cursor);
    ADD_FAILURE() << "the program lost the second press: the fields still show dave / Pass2, "
                     "the cursor is at " << cursor.x << "," << cursor.y;
  } else if (loginShown.empty() && passwordShown.empty()) {
    ADD_FAILURE() << "the program took the second press but did not store the entry: the "
                     "record file holds \"" << Folder().RecordFile() << "\"";
  } else {
    ADD_FAILURE() << "the harness's fill did not stand (a race of the harness): the fields show \""
                  << loginShown << "\" / \"" << passwordShown << "\"";
  }
}

// Whether the list shows its horizontal scroll bar.
bool HasHorizontalBar(HWND list) {
  SCROLLBARINFO info{};
  info.cbSize = sizeof info;
  if (GetScrollBarInfo(list, OBJID_HSCROLL, &info) != FALSE) {
    return (info.rgstate[0] & STATE_SYSTEM_INVISIBLE) == 0;
  }
  return (GetWindowLongA(list, GWL_STYLE) & WS_HSCROLL) != 0;
}

RECT ClientOf(HWND window) {
  RECT rect{};
  GetClientRect(window, &rect);
  return rect;
}

const std::string kLongLogin =
    "a.very.long.login.name.that.goes.on.and.on@an-example-mail-provider.example.org";

struct WidthCase {
  const char* name;
  Strings book;
  bool bar;
};

class LongLogins : public ProgramTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(LongLogins, ShowTheHorizontalScrollBarShortOnesDoNot) {
  StartBook(GetParam().book);
  const HWND list = Gadget(Main(), pb::kLoginList);
  // The program has handled all it had to do with its rows by then.
  Settle(Gadget(Main(), pb::kSearchField));
  const auto extent = static_cast<int>(SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0));
  EXPECT_EQ(HasHorizontalBar(list), GetParam().bar) << "horizontal extent " << extent
                                                     << ", list width " << ClientOf(list).right;
  EXPECT_EQ(extent > ClientOf(list).right, GetParam().bar) << "horizontal extent " << extent;
}

INSTANTIATE_TEST_SUITE_P(
    E2E, LongLogins,
    ::testing::Values(WidthCase{"ShortLogins", {"alice", "secret1", "bob", "secret2"}, false},
                      WidthCase{"OneLongLogin", {"alice", "secret1", kLongLogin, "secret2"}, true},
                      WidthCase{"NoRows", {}, false}),
    [](const auto& tested) { return std::string(tested.param.name); });

// The bar follows the rows as they are added, deleted and replaced.
TEST_F(Keyboard, HorizontalScrollBarFollowsTheRows) {
  StartBook({"alice", "secret1"});
  const HWND list = Gadget(Main(), pb::kLoginList);
  // The program applies the rows' extent by a message it posts itself, which
  // may still wait when the window shows: settle first, as the cases above do.
  const HWND search = Gadget(Main(), pb::kSearchField);
  Settle(search);
  ClearField(search);
  ASSERT_FALSE(HasHorizontalBar(list));
  const HWND adding = OpenEditorWith(pb::kAddButton);
  ASSERT_NE(adding, nullptr);
  Commit(kLongLogin, "secret2");
  EXPECT_TRUE(PumpUntil([&] { return HasHorizontalBar(list); })) << "added: no bar";
  LeftClick(CentreOf(Gadget(adding, pb::kCloseMark)));
  ASSERT_TRUE(PumpUntil([&] { return !IsWindow(adding); }));
  SelectRow(1);
  LeftClick(CentreOf(Gadget(Main(), pb::kDeleteButton)));
  ASSERT_TRUE(PumpUntil([&] { return Rows().size() == 1; }));
  EXPECT_TRUE(PumpUntil([&] { return !HasHorizontalBar(list); })) << "deleted: the bar stayed";
  SelectRow(0);
  const HWND editing = OpenEditorWith(pb::kEditButton);
  ASSERT_NE(editing, nullptr);
  Commit(kLongLogin, "secret1");
  EXPECT_TRUE(PumpUntil([&] { return HasHorizontalBar(list); })) << "replaced: no bar";
  EXPECT_EQ(Rows(), (Strings{kLongLogin}));
}

TEST_F(Keyboard, WindowsCarryTheProgramsNameAndIcon) {
  StartBook({});
  const HWND editor = OpenEditorWith(pb::kAddButton);
  ASSERT_NE(editor, nullptr);
  for (const HWND window : {Main(), editor}) {
    EXPECT_EQ(WindowText(window), "Password Book");
    for (const WPARAM size : {ICON_BIG, ICON_SMALL}) {
      const LRESULT icon = SendMessageA(window, WM_GETICON, size, 0);
      if (RunsOnWine()) {
        // Wine 8 answers WM_GETICON only inside the window's own process
        // (pb_ui_test checks the icons there); fails once Wine passes it on.
        EXPECT_EQ(icon, 0) << "Wine now answers WM_GETICON across processes: check it here";
      } else {
        EXPECT_NE(icon, 0) << "no icon of size " << size;
      }
    }
    EXPECT_EQ(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0)
        << "a tool window has no taskbar button";
    EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr) << "an owned window has no taskbar button";
  }
}

}  // namespace
}  // namespace tktest
