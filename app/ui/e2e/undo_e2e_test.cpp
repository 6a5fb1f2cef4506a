// Ctrl+Z in the login list takes back deletes and replaces, newest first,
// in the list and in the record file; a login stored again meanwhile does
// not come back twice.  On the real program with real input.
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

const Strings kBook{"alice", "secret1", "bob", "secret2", "carol", "secret3"};

class Undo : public ProgramTest {
 protected:
  HWND Focused() { return Book().ThreadState().hwndFocus; }

  void PressUndo() { PressChord(VK_CONTROL, 'Z'); }

  // Waits until the list shows `rows` and the record file holds `texts`.
  void ExpectBook(const Strings& rows, const Strings& texts, const char* when) {
    EXPECT_TRUE(PumpUntil([&] { return Rows() == rows; })) << when << ": the rows are not as expected";
    EXPECT_TRUE(PumpUntil([&] { return Folder().RecordFile() == RecordFileOf(texts); }))
        << when << ": the record file holds \"" << Folder().RecordFile() << "\"";
  }

  // Replaces row `row` in the editor; the caret ends in the list again.
  void ReplaceRow(int row, const std::string& login, const std::string& password) {
    SelectRow(row);
    const HWND editor = OpenEditorWith(pb::kEditButton);
    ASSERT_NE(editor, nullptr);
    Commit(login, password);
    LeaveEditor(editor);
  }

  // Adds an entry in the editor; the caret ends in the list again.
  void AddRow(const std::string& login, const std::string& password) {
    const HWND editor = OpenEditorWith(pb::kAddButton);
    ASSERT_NE(editor, nullptr);
    Commit(login, password);
    LeaveEditor(editor);
  }

  // Closes the editor if the commit left it open, then tabs from the
  // search field, where the caret goes back, to the list.
  void LeaveEditor(HWND editor) {
    if (IsWindow(editor) != FALSE) PressKey(VK_ESCAPE);
    ASSERT_TRUE(PumpUntil([&] { return IsWindow(editor) == FALSE; })) << "the editor stayed open";
    const HWND search = Gadget(Main(), pb::kSearchField);
    ASSERT_TRUE(PumpUntil([&] { return Focused() == search; }));
    PressKey(VK_TAB);
    ASSERT_TRUE(PumpUntil([&] { return Focused() == Gadget(Main(), pb::kLoginList); }));
  }
};

struct DeleteCase {
  const char* name;
  bool key;  // the Delete key, else the delete button
  int row;
};

class UndoDelete : public Undo, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(UndoDelete, PutsTheRowBackInItsPlace) {
  StartBook(kBook);
  const int row = GetParam().row;
  SelectRow(row);
  if (GetParam().key) {
    DeleteByKey();
  } else {
    LeftClick(CentreOf(Gadget(Main(), pb::kDeleteButton)));
  }
  ASSERT_TRUE(PumpUntil([&] { return Rows().size() == 2; })) << "nothing was deleted";
  PressUndo();
  ExpectBook({"alice", "bob", "carol"}, kBook, "after Ctrl+Z");
  EXPECT_EQ(SelectedRow(), row) << "the row that came back is not selected";
}

INSTANTIATE_TEST_SUITE_P(E2E, UndoDelete,
                         ::testing::Values(DeleteCase{"DeleteButtonFirstRow", false, 0},
                                           DeleteCase{"DeleteKeyMiddleRow", true, 1},
                                           DeleteCase{"DeleteKeyLastRow", true, 2}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(Undo, TakesStepsBackNewestFirst) {
  StartBook(kBook);
  SelectRow(0);
  DeleteByKey();
  ASSERT_TRUE(PumpUntil([&] { return Rows() == Strings{"bob", "carol"}; }));
  SelectRow(1);
  DeleteByKey();
  ASSERT_TRUE(PumpUntil([&] { return Rows() == Strings{"bob"}; }));
  ReplaceRow(0, "bobby", "pw");
  ASSERT_TRUE(PumpUntil([&] { return Rows() == Strings{"bobby"}; }));
  PressUndo();
  ExpectBook({"bob"}, {"bob", "secret2"}, "one step back (the replace)");
  PressUndo();
  ExpectBook({"bob", "carol"}, {"bob", "secret2", "carol", "secret3"}, "two steps back");
  PressUndo();
  ExpectBook({"alice", "bob", "carol"}, kBook, "three steps back");
}

// Ctrl+Z held down takes back one step, as one press of a button would:
// an undone replace has no way back.
TEST_F(Undo, HeldDownTakesBackOneStep) {
  StartBook(kBook);
  SelectRow(0);
  DeleteByKey();
  ASSERT_TRUE(PumpUntil([&] { return Rows() == Strings{"bob", "carol"}; }));
  SelectRow(1);
  DeleteByKey();
  ASSERT_TRUE(PumpUntil([&] { return Rows() == Strings{"bob"}; }));
  KeyDown(VK_CONTROL);
  KeyDown('Z');
  KeyDown('Z');  // the key's repeat
  KeyUp('Z');
  KeyUp(VK_CONTROL);
  ASSERT_TRUE(PumpUntil([&] { return Rows() == Strings{"bob", "carol"}; })) << "nothing came back";
  // Up moves the selection from the row that came back: every key before
  // it has been handled then.
  PressKey(VK_UP);
  ASSERT_TRUE(PumpUntil([&] { return SelectedRow() == 0; })) << "Up: row " << SelectedRow();
  EXPECT_EQ(Rows(), (Strings{"bob", "carol"})) << "the repeat took back a second step";
  EXPECT_EQ(Folder().RecordFile(), RecordFileOf({"bob", "secret2", "carol", "secret3"}));
}

// Another entry was given the deleted login meanwhile: the undo says so
// and stores nothing, since two equal logins would be mistaken.
TEST_F(Undo, OfALoginStoredAgainIsRefusedWithAMessage) {
  StartBook(kBook);
  SelectRow(1);
  DeleteByKey();
  ASSERT_TRUE(PumpUntil([&] { return Rows() == Strings{"alice", "carol"}; }));
  AddRow("bob", "other");
  const Strings texts{"alice", "secret1", "carol", "secret3", "bob", "other"};
  ExpectBook({"alice", "carol", "bob"}, texts, "after the add");
  PressUndo();
  const HWND box = Book().WaitMessageBox();
  ASSERT_NE(box, nullptr) << "the refused undo showed no message";
  const std::string text = MessageTextOf(box);
  EXPECT_NE(text.find("\"bob\" cannot come back"), std::string::npos) << text;
  EXPECT_EQ(GetWindow(box, GW_OWNER), Main()) << "the message belongs to the main window";
  EXPECT_EQ(Rows(), (Strings{"alice", "carol", "bob"}));
  EXPECT_EQ(Folder().RecordFile(), RecordFileOf(texts));
  PressOk(box);
}

// The search field is an edit field: its Ctrl+Z undoes its own typing; the
// list's takes back the delete.
TEST_F(Undo, InTheSearchFieldIsTheFieldsOwn) {
  StartBook(kBook);
  const HWND search = Gadget(Main(), pb::kSearchField);
  TypeInto(search, "bob");
  ASSERT_TRUE(PumpUntil([&] { return SelectedRow() == 1; })) << "the search found no row";
  LeftClick(CentreOf(Gadget(Main(), pb::kDeleteButton)));
  ASSERT_TRUE(PumpUntil([&] { return Rows() == Strings{"alice", "carol"}; }));
  ASSERT_EQ(Focused(), search);
  PressUndo();
  ASSERT_TRUE(PumpUntil([&] { return TextOf(search) != "bob"; }))
      << "the field's own undo left \"" << TextOf(search) << "\"";
  EXPECT_EQ(Rows(), (Strings{"alice", "carol"})) << "the field's Ctrl+Z took back the delete";
  PressKey(VK_TAB);
  ASSERT_TRUE(PumpUntil([&] { return Focused() == Gadget(Main(), pb::kLoginList); }));
  PressUndo();
  ExpectBook({"alice", "bob", "carol"}, kBook, "after Ctrl+Z in the list");
}

}  // namespace
}  // namespace tktest
