// An entry typed into the editor is never dropped without a word: every
// way of closing the editor or ending the program asks first when the
// editor holds one, and the end of a Windows session keeps it.  Also the
// Delete key's question in the list.
#include <gtest/gtest.h>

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

using namespace std::chrono_literals;
using Strings = std::vector<std::string>;

const Strings kBook{"alice", "secret1", "bob", "secret2"};
constexpr const char* kQuestion = "Store the entry you typed?";

// The ways the editor closes or the program ends while the editor is open.
enum class Path {
  kCloseMark,  // the editor's X
  kEscape,
  kAltF4,      // on the editor, which has the keyboard
  kMainClose,  // a close request to the main window (the taskbar's Close)
};

bool EndsProgram(Path path) { return path == Path::kAltF4 || path == Path::kMainClose; }

struct CloseCase {
  const char* name;
  Path path;
  bool typed;  // a login and a password typed, else nothing
  int answer;  // the button pressed on the question (0: no question comes)
};

void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

class TypedEntry : public ProgramTest {
 protected:
  HWND Field(int number) { return Gadget(Book().EditorWindow(), number); }

  void Take(Path path) {
    switch (path) {
      case Path::kCloseMark:
        LeftClick(CentreOf(Field(pb::kCloseMark)));
        break;
      case Path::kEscape:
        PressKey(VK_ESCAPE);
        break;
      case Path::kAltF4:
        PressChord(VK_MENU, VK_F4);
        break;
      case Path::kMainClose:
        PostMessageA(Main(), WM_CLOSE, 0, 0);
        break;
    }
  }

  // Waits for the question, owned by `editor`, and presses `answer` on it.
  void Answer(HWND editor, int answer) {
    const HWND box = Book().WaitMessageBox();
    ASSERT_NE(box, nullptr) << "the typed entry was not asked about";
    EXPECT_EQ(MessageTextOf(box), kQuestion);
    EXPECT_EQ(GetWindow(box, GW_OWNER), editor) << "the question is not the editor's";
    PressBoxButton(box, answer);
  }
};

class TypedEntryOnClose : public TypedEntry, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(TypedEntryOnClose, AsksAndDoesWhatTheAnswerSays) {
  const CloseCase& c = GetParam();
  StartBook(kBook);
  const HWND editor = OpenEditorWith(pb::kAddButton);
  ASSERT_NE(editor, nullptr);
  if (c.typed) {
    TypeInto(Field(pb::kLoginField), "carol");
    TypeInto(Field(pb::kPasswordField), "secret3");
  }
  ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == editor; }));
  Take(c.path);
  if (c.answer != 0) {
    Answer(editor, c.answer);
    if (HasFatalFailure()) return;
  } else {
    EXPECT_EQ(Book().WaitMessageBox(1s), nullptr) << "a question with nothing typed";
  }
  Strings stored = kBook;
  if (c.answer == IDYES) stored.insert(stored.end(), {"carol", "secret3"});
  if (c.answer == IDCANCEL) {
    // Back to the editor as it was: nothing closes, nothing is stored.
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == editor; }))
        << "the editor did not come back after Cancel";
    EXPECT_TRUE(Book().Running());
    EXPECT_EQ(TextOf(Field(pb::kLoginField)), "carol");
    EXPECT_EQ(TextOf(Field(pb::kPasswordField)), "secret3");
  } else if (EndsProgram(c.path)) {
    EXPECT_EQ(Book().WaitExit(), 0u) << "the program did not end with 0";
  } else {
    EXPECT_TRUE(PumpUntil([&] { return IsWindow(editor) == FALSE; })) << "the editor stayed";
    EXPECT_TRUE(Book().Running());
  }
  EXPECT_EQ(Folder().RecordFile(), RecordFileOf(stored));
}

const CloseCase kCloseCases[] = {
    {"CloseMarkNothingTyped", Path::kCloseMark, false, 0},
    {"CloseMarkYes", Path::kCloseMark, true, IDYES},
    {"CloseMarkNo", Path::kCloseMark, true, IDNO},
    {"CloseMarkCancel", Path::kCloseMark, true, IDCANCEL},
    {"EscapeNothingTyped", Path::kEscape, false, 0},
    {"EscapeYes", Path::kEscape, true, IDYES},
    {"EscapeNo", Path::kEscape, true, IDNO},
    {"EscapeCancel", Path::kEscape, true, IDCANCEL},
    {"AltF4NothingTyped", Path::kAltF4, false, 0},
    {"AltF4Yes", Path::kAltF4, true, IDYES},
    {"AltF4No", Path::kAltF4, true, IDNO},
    {"AltF4Cancel", Path::kAltF4, true, IDCANCEL},
    {"MainCloseNothingTyped", Path::kMainClose, false, 0},
    {"MainCloseYes", Path::kMainClose, true, IDYES},
    {"MainCloseNo", Path::kMainClose, true, IDNO},
    {"MainCloseCancel", Path::kMainClose, true, IDCANCEL},
};

INSTANTIATE_TEST_SUITE_P(E2E, TypedEntryOnClose, ::testing::ValuesIn(kCloseCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Yes with an entry the confirm button would refuse (a login already
// stored, an empty password) keeps the editor with its text and the
// program running; asked again, No ends it with nothing stored.
struct RefusedCase {
  const char* name;
  const char* login;
  const char* password;
  const char* message;  // on the editor's message line
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class RefusedYes : public TypedEntry, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedYes, KeepsTheEditorAndTheProgram) {
  const RefusedCase& c = GetParam();
  StartBook(kBook);
  const HWND editor = OpenEditorWith(pb::kAddButton);
  ASSERT_NE(editor, nullptr);
  TypeInto(Field(pb::kLoginField), c.login);
  if (*c.password != '\0') TypeInto(Field(pb::kPasswordField), c.password);
  PressChord(VK_MENU, VK_F4);
  Answer(editor, IDYES);
  ASSERT_TRUE(PumpUntil([&] { return TextOf(Field(pb::kMessageLine)) == c.message; }))
      << "the message line says \"" << TextOf(Field(pb::kMessageLine)) << "\"";
  EXPECT_FALSE(Book().WaitExit(0).has_value()) << "a refused Yes ended the program";
  EXPECT_EQ(TextOf(Field(pb::kLoginField)), c.login);
  EXPECT_EQ(TextOf(Field(pb::kPasswordField)), c.password);
  ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == editor; }));
  PressChord(VK_MENU, VK_F4);
  Answer(editor, IDNO);
  EXPECT_EQ(Book().WaitExit(), 0u);
  EXPECT_EQ(Folder().RecordFile(), RecordFileOf(kBook));
}

INSTANTIATE_TEST_SUITE_P(
    E2E, RefusedYes,
    ::testing::Values(RefusedCase{"LoginStored", "alice", "other", "This username already exists!"},
                      RefusedCase{"PasswordEmpty", "carol", "", ""}),
    [](const auto& tested) { return std::string(tested.param.name); });

// An edit asks only when its fields differ from the entry.
TEST_F(TypedEntry, AnEditAsksOnlyWhenItsFieldsDifferFromTheEntry) {
  StartBook(kBook);
  SelectRow(1);
  HWND editor = OpenEditorWith(pb::kEditButton);
  ASSERT_NE(editor, nullptr);
  PressKey(VK_ESCAPE);
  EXPECT_EQ(Book().WaitMessageBox(1s), nullptr) << "a question about an unchanged entry";
  ASSERT_TRUE(PumpUntil([&] { return IsWindow(editor) == FALSE; })) << "the editor stayed";
  SelectRow(1);
  editor = OpenEditorWith(pb::kEditButton);
  ASSERT_NE(editor, nullptr);
  TypeInto(Field(pb::kPasswordField), "-changed");
  PressKey(VK_ESCAPE);
  Answer(editor, IDYES);
  ASSERT_TRUE(PumpUntil([&] { return IsWindow(editor) == FALSE; })) << "the editor stayed";
  EXPECT_EQ(Folder().RecordFile(), RecordFileOf({"alice", "secret1", "bob", "secret2-changed"}));
}

// The password just generated and copied from the editor stays on the
// clipboard while the question waits (a website may have it already), and
// is stored by Yes before the wipe at the end takes it off.
TEST_F(TypedEntry, TheWipeAtTheEndWaitsForTheAnswer) {
  StartBook(kBook);
  const HWND editor = OpenEditorWith(pb::kAddButton);
  ASSERT_NE(editor, nullptr);
  TypeInto(Field(pb::kLoginField), "carol");
  PressKey(VK_TAB);
  const HWND password = Field(pb::kPasswordField);
  ASSERT_TRUE(PumpUntil([&] { return Book().ThreadState().hwndFocus == password; }));
  PressChord(VK_CONTROL, 'R');
  ASSERT_TRUE(PumpUntil([&] { return TextOf(password).size() == 15; })) << "no password";
  const std::string generated = TextOf(password);
  // Tab there and back selects the whole password, which Ctrl+C copies.
  PressChord(VK_SHIFT, VK_TAB);
  PressKey(VK_TAB);
  ASSERT_TRUE(PumpUntil([&] { return Book().ThreadState().hwndFocus == password; }));
  const unsigned long since = ClipboardSequence();
  PressChord(VK_CONTROL, 'C');
  ASSERT_EQ(CopiedText(since, true), generated);
  PressChord(VK_MENU, VK_F4);
  const HWND box = Book().WaitMessageBox();
  ASSERT_NE(box, nullptr) << "the program ended without asking";
  EXPECT_EQ(ClipboardText(), generated) << "the password left the clipboard before the answer";
  PressBoxButton(box, IDYES);
  EXPECT_EQ(Book().WaitExit(), 0u);
  EXPECT_EQ(Folder().RecordFile(), RecordFileOf({"alice", "secret1", "bob", "secret2", "carol",
                                                 generated}));
  EXPECT_FALSE(ClipboardHasFormat(nullptr)) << "the password stayed on the clipboard";
}

Strings UnsavedCopies(const TestFolder& folder) {
  Strings names;
  WIN32_FIND_DATAA found{};
  const HANDLE search =
      FindFirstFileA((folder.Path() + "\\data\\Dat.unsaved-*.dat").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    names.emplace_back(found.cFileName);
  } while (FindNextFileA(search, &found) != 0);
  FindClose(search);
  return names;
}

std::string BytesOfFile(const std::string& path) {
  std::string bytes;
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  char block[4096];
  DWORD read = 0;
  while (ReadFile(file, block, sizeof block, &read, nullptr) != 0 && read > 0) {
    bytes.append(block, read);
  }
  CloseHandle(file);
  return bytes;
}

struct SessionCase {
  const char* name;
  std::string login;  // "alice" is stored already: the entry is refused
};

void PrintTo(const SessionCase& c, std::ostream* out) { *out << c.name; }

class TypedEntryAtSessionEnd : public TypedEntry,
                               public ::testing::WithParamInterface<SessionCase> {};

// Windows ending the session asks nothing: the entry is stored, or, when
// the book refuses it, the whole book with it goes to a copy whose name
// the user is told.
TEST_P(TypedEntryAtSessionEnd, StoresTheEntryOrCopiesItWithTheBook) {
  const SessionCase& c = GetParam();
  StartBook(kBook);
  ASSERT_NE(OpenEditorWith(pb::kAddButton), nullptr);
  TypeInto(Field(pb::kLoginField), c.login);
  TypeInto(Field(pb::kPasswordField), "secret3");
  SendNotifyMessageA(Main(), WM_QUERYENDSESSION, 0, 0);
  const bool refused = c.login == "alice";
  if (refused) {
    const std::string told = AnswerMessageBox(IDOK);
    const Strings copies = UnsavedCopies(Folder());
    ASSERT_EQ(copies.size(), 1u) << told;
    EXPECT_NE(told.find("data\\" + copies[0]), std::string::npos) << told;
    EXPECT_EQ(BytesOfFile(Folder().Path() + "\\data\\" + copies[0]),
              RecordFileOf({"alice", "secret1", "bob", "secret2", "alice", "secret3"}));
    EXPECT_EQ(Folder().RecordFile(), RecordFileOf(kBook));
  } else {
    ASSERT_TRUE(PumpUntil([&] {
      return Folder().RecordFile() ==
             RecordFileOf({"alice", "secret1", "bob", "secret2", "carol", "secret3"});
    })) << "the entry was not stored";
    EXPECT_EQ(Book().WaitMessageBox(1s), nullptr) << "a question as the session ends";
    EXPECT_TRUE(UnsavedCopies(Folder()).empty());
  }
  SendNotifyMessageA(Main(), WM_ENDSESSION, TRUE, 0);
  EXPECT_EQ(Book().WaitExit(), 0u);
}

INSTANTIATE_TEST_SUITE_P(E2E, TypedEntryAtSessionEnd,
                         ::testing::Values(SessionCase{"Stored", "carol"},
                                           SessionCase{"RefusedGoesToACopy", "alice"}),
                         [](const auto& tested) { return std::string(tested.param.name); });

struct DeleteKeyCase {
  const char* name;
  WORD answer;   // the key that answers the question
  bool deleted;
};

void PrintTo(const DeleteKeyCase& c, std::ostream* out) { *out << c.name; }

class DeleteKeyQuestion : public ProgramTest, public ::testing::WithParamInterface<DeleteKeyCase> {};

// The Delete key asks, naming the login, No the default; the row goes
// only on Yes, and the list keeps the caret.
TEST_P(DeleteKeyQuestion, AsksBeforeTheEntryGoes) {
  const DeleteKeyCase& c = GetParam();
  StartBook(kBook);
  SelectRow(1);
  EXPECT_EQ(DeleteByKey(c.answer), "Delete the entry \"bob\"?");
  const Strings rows = c.deleted ? Strings{"alice"} : Strings{"alice", "bob"};
  ASSERT_TRUE(PumpUntil([&] { return Rows() == rows; }))
      << "rows " << ::testing::PrintToString(Rows());
  EXPECT_EQ(Folder().RecordFile(),
            RecordFileOf(c.deleted ? Strings{"alice", "secret1"} : kBook));
  const HWND list = Gadget(Main(), pb::kLoginList);
  EXPECT_TRUE(PumpUntil([&] { return Book().ThreadState().hwndFocus == list; }))
      << "the list lost the caret to the question";
}

INSTANTIATE_TEST_SUITE_P(E2E, DeleteKeyQuestion,
                         ::testing::Values(DeleteKeyCase{"Yes", 'Y', true},
                                           DeleteKeyCase{"No", 'N', false},
                                           DeleteKeyCase{"EnterIsNo", VK_RETURN, false},
                                           DeleteKeyCase{"EscapeIsNo", VK_ESCAPE, false}),
                         [](const auto& tested) { return std::string(tested.param.name); });

using DeleteButton = ProgramTest;

// The Delete button is aimed: it acts at once, with no question.
TEST_F(DeleteButton, StillActsAtOnce) {
  StartBook(kBook);
  SelectRow(1);
  LeftClick(CentreOf(Gadget(Main(), pb::kDeleteButton)));
  ASSERT_TRUE(PumpUntil([&] { return Rows() == Strings{"alice"}; })) << "nothing was deleted";
  EXPECT_EQ(Book().WaitMessageBox(1s), nullptr) << "the button asked";
  EXPECT_EQ(Folder().RecordFile(), RecordFileOf({"alice", "secret1"}));
}

}  // namespace
}  // namespace tktest
