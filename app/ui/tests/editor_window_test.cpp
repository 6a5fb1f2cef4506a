// The entry editor on a hidden main window: what opening leaves behind
// (flag, main window disabled and not topmost, editor topmost, fonts), the
// edit-mode fill, the commits that empty both fields and the one that
// changes nothing, and closing.  No commit here writes a record file.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/book/record_book.h"
#include "app/ui/controls/app_state.h"
#include "app/ui/controls/field_text.h"
#include "app/ui/controls/gadget_numbers.h"
#include "app/ui/controls/login_list_style.h"
#include "app/ui/start/data_folder.h"
#include "app/ui/windows/editor_window.h"
#include "toolkit/base/tk_string.h"
#include "toolkit/lists/list_typed.h"
#include "toolkit/windows/fonts.h"
#include "toolkit/windows/gadget_registry.h"
#include "toolkit/windows/gadgets.h"
#include "toolkit/windows/list_box.h"
#include "toolkit/windows/top_window.h"

namespace {

// The style bit is read from the window itself, so this works for the hidden main window as well
// as for the visible editor.
bool IsTopmost(HWND window) { return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

// The gadget itself is asked for its font. An answer of 0 means it draws with the system font, and
// LookOf turns that into an empty look.
HFONT FontOf(int32_t number) {
  return reinterpret_cast<HFONT>(SendMessageA(GadgetID(number), WM_GETFONT, 0, 0));
}

// Point size and italic flag of a font made by LOADFONT.
struct FontLook {
  int points;
  bool italic;
  std::string face;
  // The defaulted comparison covers points, italic flag and face together, so a right size in the
  // wrong face still fails.
  bool operator==(const FontLook&) const = default;
};

// Turns a font handle back into the look it was asked for. Two handles with the same look compare
// equal here, so tests about the identity of a font compare the handles instead.
FontLook LookOf(HFONT font) {
  LOGFONTA description{};
  // A null or unreadable font gives 0 points and no face, which equals neither expected look, so
  // the check fails with a readable text. The return comes before GetDC, so there is no screen
  // context to release.
  if (font == nullptr || GetObjectA(font, sizeof description, &description) == 0) return {0, false, ""};
  const HDC screen = GetDC(nullptr);
  const int perInch = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // A negative lfHeight is the character height in pixels, hence the minus sign. At 96 pixels per
  // inch a height of -16 gives 16 * 72 / 96 = 12 points, and -13 gives 9.75, which MulDiv rounds
  // to 10.
  return {MulDiv(-description.lfHeight, 72, perInch), description.lfItalic != 0, description.lfFaceName};
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FontLook. Without it a failed comparison would print the bytes of the struct.
void PrintTo(const FontLook& look, std::ostream* out) {
  *out << look.face << " " << look.points << (look.italic ? " pt italic" : " pt");
}

const FontLook kFieldFont{12, true, "Arial"};
const FontLook kLabelFont{10, true, "Arial"};

std::string TextOf(int32_t number) { return tk::TakeString(GetGadgetText(number, 1)); }

// How wide `text` is in gadget `number`'s font, and how wide its line is.
int TextWidth(int32_t number, const std::string& text) {
  const HWND gadget = GadgetID(number);
  const HDC dc = GetDC(gadget);
  // A context from GetDC starts with the system font, so without this selection the width would be
  // that of another font. The old font goes back in before the context is released.
  const HGDIOBJ old = SelectObject(dc, FontOf(number));
  SIZE size{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(gadget, dc);
  return size.cx;
}

// The client area leaves out any border, and its width is in pixels like the result of TextWidth,
// so the two can be compared directly.
int LineWidth(int32_t number) {
  RECT client{};
  GetClientRect(GadgetID(number), &client);
  return client.right - client.left;
}

// Gives each test its own main window with two rows in the login list, and a record book with the
// two matching entries. The application and editor states are globals, so they are set back here
// and after the test.
class EditorWindow : public testing::Test {
 protected:
  void SetUp() override {
    // No pictures here: the editor's would each be reported in a message box.
    pb::SetEditorPictureReporter([](const std::string&) {});
    // The book has to exist before the loop below adds to it.
    pb::CreateRecordBook();
    main_ = OpenWindow("", 100, 100, 800, 600, WS_POPUP, 0);
    ASSERT_NE(main_, nullptr);
    ListBoxGadget(pb::kLoginList, 220, 175, 290, 300, pb::kLoginListStyle,
                  pb::kLoginListExStyle);
    // The book is a flat list with each login followed by its password: row 0 of the login list
    // belongs to elements 0 and 1, row 1 to elements 2 and 3. Two entries make the size of 4 that
    // the commit tests expect to find unchanged.
    for (const char* text : {"alice", "alice-pw", "bob", "bob-pw"}) ADDELEMENT_S(pb::RecordBook(), text);
    AddListBoxItem(pb::kLoginList, "alice", -1);
    AddListBoxItem(pb::kLoginList, "bob", -1);
    pb::AppState& app = pb::App();
    // The reset comes before the handle is stored, as it would wipe it otherwise.
    app = pb::AppState{};
    app.mainWindow = main_;
    // The main window starts topmost, so that a test can see opening take that state away and
    // closing bring it back.
    SETWINDOWTOP(main_, 1);
  }

  void TearDown() override {
    // Tests may end with the editor open. It is closed while the main window and both global
    // states still exist, and those are taken down after it.
    if (pb::TheEditor().open) pb::CloseEditor();
    Close_Window(main_);
    pb::App() = pb::AppState{};
    pb::TheEditor() = pb::Editor{};
    pb::SetEditorPictureReporter(nullptr);
  }

  void Open(int mode) { pb::OpenEditor(mode); }

  HWND main_ = nullptr;
};

TEST_F(EditorWindow, OpeningDisablesTheMainWindowAndSetsTheFonts) {
  Open(pb::kAddMode);
  const HWND editor = pb::TheEditor().window;
  ASSERT_TRUE(IsWindow(editor));
  EXPECT_TRUE(pb::TheEditor().open);
  EXPECT_FALSE(IsWindowEnabled(main_)) << "the main window stays usable under the editor";
  EXPECT_FALSE(IsTopmost(main_)) << "the main window keeps its topmost state";
  EXPECT_TRUE(IsTopmost(editor)) << "the editor is not topmost";
  EXPECT_TRUE(IsWindowVisible(editor));
  EXPECT_EQ(GETGURRENTAL(), editor) << "the editor is not the current gadget list";
  for (const int32_t field : {pb::kLoginField, pb::kPasswordField}) {
    EXPECT_EQ(GetParent(GadgetID(field)), editor) << "gadget " << field;
    EXPECT_EQ(LookOf(FontOf(field)), kFieldFont) << "font of gadget " << field;
  }
  for (const int32_t gadget : {pb::kLoginLabel, pb::kPasswordLabel, pb::kCloseMark, pb::kMessageLine}) {
    EXPECT_EQ(GetParent(GadgetID(gadget)), editor) << "gadget " << gadget;
    EXPECT_EQ(LookOf(FontOf(gadget)), kLabelFont) << "font of gadget " << gadget;
  }
  EXPECT_EQ(LookOf(GGF()), kLabelFont) << "the default gadget font after opening";
  EXPECT_EQ(TextOf(pb::kLoginField), "");
  EXPECT_EQ(TextOf(pb::kPasswordField), "");
}

TEST_F(EditorWindow, ClosingGivesTheMainWindowBackAndKeepsTheSmallFont) {
  Open(pb::kEditMode);
  // The handle is kept from before the closing, so the check below does not depend on what the
  // editor state holds afterwards.
  const HWND editor = pb::TheEditor().window;
  pb::CloseEditor();
  EXPECT_FALSE(IsWindow(editor)) << "the editor window is still there";
  EXPECT_FALSE(pb::TheEditor().open);
  EXPECT_EQ(pb::TheEditor().mode, pb::kEditMode) << "closing changed the editor mode";
  EXPECT_TRUE(IsWindowEnabled(main_));
  EXPECT_TRUE(IsTopmost(main_));
  EXPECT_EQ(LookOf(GGF()), kLabelFont) << "the default gadget font after closing";
}

// Handles are compared, not looks: a new font made at each opening would look the same and still
// be one more font object.
TEST_F(EditorWindow, ReopeningUsesTheSameFonts) {
  Open(pb::kAddMode);
  const HFONT field = FontOf(pb::kLoginField);
  const HFONT label = FontOf(pb::kMessageLine);
  pb::CloseEditor();
  Open(pb::kAddMode);
  EXPECT_EQ(FontOf(pb::kLoginField), field) << "a second opening made a new field font";
  EXPECT_EQ(FontOf(pb::kMessageLine), label) << "a second opening made a new label font";
}

TEST_F(EditorWindow, FieldsTakeALongPasteWhole) {
  Open(pb::kAddMode);
  // Past both the 1023 characters a commit once read and the 30,000 an
  // edit control takes by default.
  const std::string pasted(40000, 'p');
  for (const int32_t field : {pb::kLoginField, pb::kPasswordField}) {
    const HWND handle = GadgetID(field);
    // EM_REPLACESEL inserts text under the control's length limit, as a paste does. WM_SETTEXT
    // ignores that limit, so filling the field that way would prove nothing about it.
    SendMessageA(handle, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(pasted.c_str()));
    EXPECT_EQ(GetWindowTextLengthA(handle), 40000) << "gadget " << field << " cut a long paste";
    EXPECT_EQ(pb::ExactFieldText(handle), pasted) << "a commit would store less than gadget "
                                                  << field << " shows";
  }
}

// A field showing a character the ANSI code page has no byte for stores
// nothing: both texts stay for the user to change, and the message line
// says which field it is.
TEST_F(EditorWindow, ACharacterTheCodePageCannotHoldIsNotStored) {
  // Under another code page, such as UTF-8, these letters could have bytes and the commits would
  // rightly store them.
  ASSERT_EQ(GetACP(), 1252u) << "the texts below are chosen for the Western code page";
  struct Case {
    const wchar_t* login;
    const wchar_t* password;
    const char* message;
  };
  static constexpr Case kCases[] = {
      {L"\u0141\u00F3d\u017A-\u017C\u00F3\u0142w", L"secret", "Login: unusable letter!"},
      {L"carol", L"pass\u2212word", "Password: unusable letter!"},
  };
  Open(pb::kAddMode);
  for (const Case& c : kCases) {
    // The wide call is needed, since a narrow string could not carry these letters to the field.
    // It replaces the whole text, so the second case can use the same open editor.
    SetWindowTextW(GadgetID(pb::kLoginField), c.login);
    SetWindowTextW(GadgetID(pb::kPasswordField), c.password);
    pb::CommitEditor();
    EXPECT_EQ(TextOf(pb::kMessageLine), c.message);
    EXPECT_LE(TextWidth(pb::kMessageLine, c.message), LineWidth(pb::kMessageLine))
        << "\"" << c.message << "\" does not fit on the message line";
    EXPECT_EQ(SIZELIST(pb::RecordBook()), 4) << "the commit stored a text it could not hold";
    // Both texts have at most nine characters, so 64 leaves ample room for them and the
    // terminator.
    wchar_t kept[64] = {};
    GetWindowTextW(GadgetID(pb::kLoginField), kept, 64);
    EXPECT_EQ(std::wstring(kept), c.login) << "the login field lost what was typed";
    GetWindowTextW(GadgetID(pb::kPasswordField), kept, 64);
    EXPECT_EQ(std::wstring(kept), c.password) << "the password field lost what was typed";
  }
}

struct FillCase {
  // Becomes part of the test's name, so it has to be unique and made of letters and digits.
  const char* name;
  int32_t selected;  // row selected before opening, -1 for none
  const char* login;
  const char* password;
};

const FillCase kFillCases[] = {
    {"FirstRow", 0, "alice", "alice-pw"},
    {"SecondRow", 1, "bob", "bob-pw"},
};

class EditorFill : public EditorWindow, public testing::WithParamInterface<FillCase> {};

TEST_P(EditorFill, EditModeShowsTheSelectedEntry) {
  // The row is selected before opening because the fields are filled during opening. Row 1, for
  // example, has to bring up "bob" and "bob-pw".
  SetItemListBox(pb::kLoginList, GetParam().selected);
  Open(pb::kEditMode);
  EXPECT_EQ(TextOf(pb::kLoginField), GetParam().login);
  EXPECT_EQ(TextOf(pb::kPasswordField), GetParam().password);
}

INSTANTIATE_TEST_SUITE_P(Cases, EditorFill, testing::ValuesIn(kFillCases),
                         [](const testing::TestParamInfo<FillCase>& param) { return param.param.name; });

// Edit has nothing to change without a selected row: no editor opens.
TEST_F(EditorWindow, EditModeWithoutASelectedRowOpensNothing) {
  SetItemListBox(pb::kLoginList, -1);
  Open(pb::kEditMode);
  EXPECT_FALSE(pb::TheEditor().open) << "an editor opened with no row to change";
  // SetUp cleared the editor state, so a handle here could only come from this attempt to open.
  EXPECT_EQ(pb::TheEditor().window, nullptr);
  EXPECT_NE(IsWindowEnabled(main_), FALSE) << "the main window was disabled";
  EXPECT_TRUE(IsTopmost(main_));
}

struct CommitCase {
  const char* name;
  int mode;
  int32_t selected;  // row selected before opening, -1 for none
  const char* login;
  const char* password;
  const char* message;  // what the message line says afterwards
};

// None of these stores anything, so no record file is written: both
// fields keep their texts and the caret goes to the login field.
const CommitCase kCommitCases[] = {
    {"EmptyLogin", pb::kAddMode, -1, "", "secret", ""},
    {"EmptyPassword", pb::kAddMode, -1, "carol", "", ""},
    {"EmptyLoginInEditMode", pb::kEditMode, 0, "", "secret", ""},
    {"RefusedLogin", pb::kAddMode, -1, "bob", "secret", "This username already exists!"},
    {"LoginEqualToAPassword", pb::kAddMode, -1, "alice-pw", "secret",
     "This username already exists!"},
    {"EditToAnotherLogin", pb::kEditMode, 0, "bob", "secret", "This username already exists!"},
    {"EditToAnotherPassword", pb::kEditMode, 0, "bob-pw", "secret",
     "This username already exists!"},
};

class EditorCommit : public EditorWindow, public testing::WithParamInterface<CommitCase> {};

// Empty fields are refused without a message, a taken login with one. "alice-pw" is refused as a
// login too, although it stands in the book as a password.
TEST_P(EditorCommit, StoresNothingAndKeepsBothFields) {
  const CommitCase& c = GetParam();
  SetItemListBox(pb::kLoginList, c.selected);
  Open(c.mode);
  // Without an editor there are no fields to fill or read, so the test stops here.
  ASSERT_TRUE(pb::TheEditor().open) << "the editor did not open";
  // The texts go in after opening, over whatever edit mode has filled in.
  SetGadgetText(pb::kLoginField, c.login);
  SetGadgetText(pb::kPasswordField, c.password);
  EXPECT_FALSE(pb::CommitEditor()) << "the commit says it stored the entry";
  EXPECT_EQ(TextOf(pb::kLoginField), c.login) << "the login field lost what was typed";
  EXPECT_EQ(TextOf(pb::kPasswordField), c.password) << "the password field lost what was typed";
  EXPECT_EQ(TextOf(pb::kMessageLine), c.message);
  EXPECT_EQ(SIZELIST(pb::RecordBook()), 4) << "the commit changed the record book";
  EXPECT_TRUE(pb::TheEditor().open) << "the editor closed after a commit";
}

INSTANTIATE_TEST_SUITE_P(Cases, EditorCommit, testing::ValuesIn(kCommitCases),
                         [](const testing::TestParamInfo<CommitCase>& param) { return param.param.name; });

// What counts as a typed entry that closing the editor would drop: any
// text in add mode, fields that differ from the entry in edit mode.
struct TypedCase {
  const char* name;
  int mode;
  const char* login;
  const char* password;
  bool holds;
};

const TypedCase kTypedCases[] = {
    {"AddNothing", pb::kAddMode, "", "", false},
    {"AddLoginOnly", pb::kAddMode, "x", "", true},
    {"AddPasswordOnly", pb::kAddMode, "", "y", true},
    {"EditUnchanged", pb::kEditMode, "alice", "alice-pw", false},
    {"EditPasswordChanged", pb::kEditMode, "alice", "alice-pw2", true},
    {"EditLoginChanged", pb::kEditMode, "alicia", "alice-pw", true},
    {"EditBothEmptied", pb::kEditMode, "", "", true},
};

class EditorTypedEntry : public EditorWindow, public testing::WithParamInterface<TypedCase> {};

// The same fields can give different answers by mode: two empty fields hold nothing in add mode,
// but in edit mode they differ from "alice" and "alice-pw" and count as typed.
TEST_P(EditorTypedEntry, HoldsOneOnlyWhenSomethingNewIsTyped) {
  const TypedCase& c = GetParam();
  EXPECT_FALSE(pb::EditorHoldsTypedEntry()) << "with no editor open";
  // Row 0 is the entry that the edit cases are compared with.
  SetItemListBox(pb::kLoginList, 0);
  Open(c.mode);
  ASSERT_TRUE(pb::TheEditor().open) << "the editor did not open";
  SetGadgetText(pb::kLoginField, c.login);
  SetGadgetText(pb::kPasswordField, c.password);
  // No commit comes before this, so the answer has to come from the texts now in the fields.
  EXPECT_EQ(pb::EditorHoldsTypedEntry(), c.holds);
}

INSTANTIATE_TEST_SUITE_P(Cases, EditorTypedEntry, testing::ValuesIn(kTypedCases),
                         [](const testing::TestParamInfo<TypedCase>& param) { return param.param.name; });

}  // namespace
