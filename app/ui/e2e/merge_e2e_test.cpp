// Another copy of the program on a synced folder replaces data\Dat.dat
// while this one runs: while this one waits, the list shows the other's
// entries within a second or two; when the change comes while the editor
// is open, the save of the entry merges it, so that both sides' entries
// end up in the file and in the list; a password both changed is asked
// about (by its login only), and the side not kept is found in a copy
// beside the file.  On the real program with real input; the other copy is
// a second writer that moves a whole new file over the record file, as a
// sync service does.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/ui/controls/gadget_numbers.h"
#include "app/ui/e2e/program_fixture.h"
#include "toolkit/testing/program_folder.h"
#include "toolkit/testing/pump.h"
#include "toolkit/testing/real_input.h"

namespace tktest {
namespace {

using Strings = std::vector<std::string>;

class MergeE2E : public ProgramTest {
 protected:
  HWND Focused() { return Book().ThreadState().hwndFocus; }

  // The other copy's save: the whole book to a file of its own, moved over
  // the record file.
  void ReplaceFromElsewhere(const Strings& texts) {
    const std::string other = Folder().Path() + "\\data\\Dat.other";
    ASSERT_TRUE(WriteWholeFile(other, RecordFileOf(texts)));
    ASSERT_TRUE(MoveFileExA(other.c_str(), Folder().RecordFilePath().c_str(),
                            MOVEFILE_REPLACE_EXISTING))
        << "error " << GetLastError();
  }

  // Waits until the list shows `rows` and the record file holds `texts`.
  void ExpectBook(const Strings& rows, const Strings& texts) {
    EXPECT_TRUE(PumpUntil([&] { return Folder().RecordFile() == RecordFileOf(texts); }))
        << "the record file holds \"" << Folder().RecordFile() << "\"";
    EXPECT_TRUE(PumpUntil([&] { return Rows() == rows; })) << "the rows are not as expected";
  }

  // Opens the editor with `button` (the row `row` selected first for an
  // edit); while it is open the other copy's save comes (`theirs`); then
  // the entry is confirmed, and its save meets that change.
  void EnterInEditor(int button, const Strings& theirs, const std::string& login,
                     const std::string& password, int row = -1) {
    if (row >= 0) SelectRow(row);
    const HWND editor = OpenEditorWith(button);
    ASSERT_NE(editor, nullptr);
    ReplaceFromElsewhere(theirs);
    FillAndConfirm(login, password);
  }

  void CloseEditor() {
    const HWND editor = Book().EditorWindow();
    if (editor == nullptr) return;
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(PumpUntil([&] { return IsWindow(editor) == FALSE; })) << "the editor stayed open";
  }

  // Data\Dat.unsaved-*.dat copies in the folder.
  Strings UnsavedCopies() {
    Strings copies;
    WIN32_FIND_DATAA found{};
    const std::string pattern = Folder().Path() + "\\data\\Dat.unsaved-*.dat";
    const HANDLE search = FindFirstFileA(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return copies;
    do {
      copies.push_back(Folder().Path() + "\\data\\" + found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return copies;
  }
};

TEST_F(MergeE2E, AnAddThereAndAnAddHereAreBothKept) {
  StartBook({"alice", "secret1"});
  EnterInEditor(pb::kAddButton, {"alice", "secret1", "carol", "secret3"}, "bob", "secret2");
  ExpectBook({"alice", "carol", "bob"}, {"alice", "secret1", "carol", "secret3", "bob", "secret2"});
  CloseEditor();
  EXPECT_EQ(Book().WaitMessageBox(std::chrono::milliseconds(300)), nullptr)
      << "a merge without conflict or undo history needs no message";
  EXPECT_TRUE(Book().Running());
}

TEST_F(MergeE2E, ADeleteAndAChangeThereMeetAnEditHere) {
  StartBook({"alice", "secret1", "bob", "secret2", "carol", "secret3"});
  EnterInEditor(pb::kEditButton, {"alice", "secret1", "carol", "changed3"}, "alice", "edited1", 0);
  ExpectBook({"alice", "carol"}, {"alice", "edited1", "carol", "changed3"});
  EXPECT_EQ(SelectedRow(), -1) << "a replace leaves no row selected, merged or not";
}

// While this one waits, the other copy's entries show by themselves; the
// selection stays on its entry, which the other copy's add pushed down,
// and the file, which holds the book already, is not written again.
TEST_F(MergeE2E, AChangeThereShowsWhileThisCopyWaits) {
  StartBook({"alice", "secret1", "bob", "secret2"});
  SelectRow(1);
  const Strings theirs{"zoe", "secret9", "alice", "secret1", "bob", "secret2"};
  ReplaceFromElsewhere(theirs);
  EXPECT_TRUE(PumpUntil([&] { return Rows() == Strings{"zoe", "alice", "bob"}; }))
      << "the other copy's entry does not show";
  EXPECT_TRUE(PumpUntil([&] { return SelectedRow() == 2; })) << "the selection left its entry";
  EXPECT_EQ(Folder().RecordFile(), RecordFileOf(theirs));
  EXPECT_EQ(Book().WaitMessageBox(std::chrono::milliseconds(300)), nullptr)
      << "a merge without conflict or undo history needs no message";
  // The entry came in whole: the editor shows its password.
  SelectRow(0);
  const HWND editor = OpenEditorWith(pb::kEditButton);
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(PumpUntil([&] { return TextOf(Gadget(editor, pb::kPasswordField)) == "secret9"; }));
  CloseEditor();
}

// What Ctrl+Z could take back is forgotten by a merge, with a word: its
// row would land on another entry now.
TEST_F(MergeE2E, AMergeForgetsTheUndoHistoryAndSaysSo) {
  StartBook({"alice", "secret1", "bob", "secret2"});
  SelectRow(0);
  LeftClick(CentreOf(Gadget(Main(), pb::kDeleteButton)));
  ASSERT_TRUE(PumpUntil([&] { return Folder().RecordFile() == RecordFileOf({"bob", "secret2"}); }));
  ReplaceFromElsewhere({"carol", "secret3", "bob", "secret2"});
  const std::string notice = AnswerMessageBox(IDOK);
  EXPECT_NE(notice.find("Ctrl+Z"), std::string::npos) << notice;
  EXPECT_NE(notice.find("forgotten"), std::string::npos) << notice;
  EXPECT_EQ(Rows(), (Strings{"carol", "bob"}));
  const HWND list = Gadget(Main(), pb::kLoginList);
  Focus(list);
  PressChord(VK_CONTROL, 'Z');
  EXPECT_EQ(Book().WaitMessageBox(std::chrono::milliseconds(500)), nullptr);
  EXPECT_EQ(Rows(), (Strings{"carol", "bob"})) << "Ctrl+Z took back a step the merge forgot";
  EXPECT_EQ(Folder().RecordFile(), RecordFileOf({"carol", "secret3", "bob", "secret2"}));
}

struct ConflictCase {
  const char* name;
  int answer;            // IDYES keeps this copy's password, IDNO the other's
  const char* kept;      // the password the file keeps
  const char* leftOut;   // the one the copy beside it holds
};

class MergeConflictE2E : public MergeE2E, public ::testing::WithParamInterface<ConflictCase> {};

TEST_P(MergeConflictE2E, IsAskedOnceByLoginAndTheOtherSideGoesToACopy) {
  const ConflictCase& c = GetParam();
  StartBook({"alice", "secret1", "bob", "secret2"});
  EnterInEditor(pb::kEditButton, {"alice", "theirPass", "bob", "secret2"}, "alice", "ourPass", 0);
  const std::string question = AnswerMessageBox(c.answer);
  EXPECT_NE(question.find("\"alice\""), std::string::npos) << question;
  EXPECT_EQ(question.find("ourPass"), std::string::npos) << "a password shown: " << question;
  EXPECT_EQ(question.find("theirPass"), std::string::npos) << "a password shown: " << question;
  const std::string notice = AnswerMessageBox(IDOK);
  EXPECT_NE(notice.find("Dat.unsaved-"), std::string::npos) << notice;
  ExpectBook({"alice", "bob"}, {"alice", c.kept, "bob", "secret2"});
  const Strings copies = UnsavedCopies();
  ASSERT_EQ(copies.size(), 1u) << "the side not kept is in no copy";
  WIN32_FILE_ATTRIBUTE_DATA data{};
  ASSERT_TRUE(GetFileAttributesExA(copies[0].c_str(), GetFileExInfoStandard, &data));
  std::string bytes(data.nFileSizeLow, '\0');
  const HANDLE file = CreateFileA(copies[0].c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD read = 0;
  ReadFile(file, bytes.data(), data.nFileSizeLow, &read, nullptr);
  CloseHandle(file);
  EXPECT_EQ(bytes, RecordFileOf({"alice", c.leftOut}));
  EXPECT_EQ(Book().WaitMessageBox(std::chrono::milliseconds(300)), nullptr) << "asked twice";
}

INSTANTIATE_TEST_SUITE_P(E2E, MergeConflictE2E,
                         ::testing::Values(ConflictCase{"KeepHere", IDYES, "ourPass", "theirPass"},
                                           ConflictCase{"KeepThere", IDNO, "theirPass", "ourPass"}),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace tktest
