// The record book on screen: the login list mirrors the book through
// every add, replace, delete and load, the message line explains a refused
// login, a failed save's message comes with the change already shown, and
// the search field selects rows.  Real gadgets in a hidden toolkit window,
// real record files (the record book's fixture).

#include "app/ui/view/book_view.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/book/record_book.h"
#include "app/book/tests/book_fixture.h"
#include "app/ui/controls/gadget_numbers.h"
#include "app/ui/controls/login_list_style.h"
#include "app/ui/view/failure_messages.h"
#include "toolkit/base/tk_string.h"
#include "toolkit/windows/gadget_registry.h"
#include "toolkit/windows/gadgets.h"
#include "toolkit/windows/list_box.h"
#include "toolkit/windows/top_window.h"

namespace tktest {
namespace {

using Strings = std::vector<std::string>;

// One hidden window for the whole test program, the parent of every
// test's gadgets; it lives until the process ends.
HWND HostWindow() {
  static const HWND window = OpenWindow("book view test", 0, 0, 400, 300, WS_POPUP, 0);
  return window;
}

Strings Rows() {
  Strings rows;
  const LRESULT count = SendMessageA(GadgetID(pb::kLoginList), LB_GETCOUNT, 0, 0);
  for (int32_t row = 0; row < count; ++row) {
    rows.push_back(tk::TakeString(GetListBoxText(pb::kLoginList, row)));
  }
  return rows;
}

Strings LoginsOf(const Entries& entries) {
  Strings logins;
  for (const auto& entry : entries) logins.push_back(entry.first);
  return logins;
}

void Select(int32_t row) { SetItemListBox(pb::kLoginList, row); }
int32_t Selected() { return GetItemListBox(pb::kLoginList); }
std::string TextOf(int32_t number) { return tk::TakeString(GetGadgetText(number, 1)); }

class BookViewTest : public RecordBookTest {
 protected:
  void SetUp() override {
    ASSERT_NE(HostWindow(), nullptr) << "OpenWindow failed, error " << GetLastError();
    RecordBookTest::SetUp();
    ResetView();
  }

  // A new empty login list, message line and search field, and a new
  // empty record book.
  static void ResetView() {
    UseGadgetList(HostWindow());
    // A constructor destroys the earlier gadget of its number.
    ASSERT_NE(ListBoxGadget(pb::kLoginList, 0, 0, 300, 200, pb::kLoginListStyle, pb::kLoginListExStyle),
              nullptr);
    ASSERT_NE(TextGadget(pb::kMessageLine, 0, 210, 300, 20, "", 0), nullptr);
    ASSERT_NE(StringGadget(pb::kSearchField, 0, 240, 200, 20, "", 0, 0), nullptr);
    ResetBook();
  }

  // Entries in the book and their rows, as the start-up shows them.
  static void Show(const Entries& entries) {
    Preload(entries);
    pb::ShowBookRows();
  }
};

const Entries kTwoEntries = {{"alice", "secret"}, {"bob", "hunter2"}};

TEST_F(BookViewTest, FirstEntryCreatesTheRecordFileAndItsRow) {
  EXPECT_EQ(pb::AddShownEntry("a", "b"), pb::BookChange::kSaved);
  EXPECT_EQ(ReadBytes(RecordPath()), "YQ==\r\nYg==\r\n");
  EXPECT_EQ(Rows(), Strings{"a"});
  EXPECT_EQ(EntriesOf(pb::RecordBook()), (Entries{{"a", "b"}}));
}

struct LoginCase {
  const char* name;
  const char* login;
  bool refused;
};

void PrintTo(const LoginCase& c, std::ostream* os) { *os << c.name; }

const LoginCase kLoginCases[] = {
    {"New", "carol", false},       {"StoredLogin", "bob", true}, {"StoredPassword", "secret", true},
    {"OtherCase", "Alice", false},  // comparisons are exact
    {"Prefix", "ali", false},      {"Longer", "alice ", false},
};

class AddShownEntryTest : public BookViewTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(AddShownEntryTest, RefusesEveryStoredTextOnTheMessageLine) {
  const LoginCase& c = GetParam();
  Show(kTwoEntries);
  const pb::BookChange change = pb::AddShownEntry(c.login, "pw");
  EXPECT_EQ(change, c.refused ? pb::BookChange::kRefused : pb::BookChange::kSaved) << c.login;
  EXPECT_EQ(TextOf(pb::kMessageLine), c.refused ? "This username already exists!" : "");
  if (c.refused) {
    EXPECT_EQ(EntriesOf(pb::RecordBook()), kTwoEntries) << "a refusal changes nothing";
    EXPECT_EQ(Rows(), LoginsOf(kTwoEntries));
    EXPECT_FALSE(Exists(RecordPath())) << "a refusal writes nothing";
  } else {
    EXPECT_EQ(Rows(), (Strings{"alice", "bob", c.login}));
  }
}

INSTANTIATE_TEST_SUITE_P(Logins, AddShownEntryTest, ::testing::ValuesIn(kLoginCases), CaseName());

TEST_F(BookViewTest, EveryLoginIsNewInAnEmptyBook) {
  EXPECT_EQ(pb::AddShownEntry("anything", "pw"), pb::BookChange::kSaved);
  EXPECT_EQ(TextOf(pb::kMessageLine), "");
}

TEST_F(BookViewTest, NothingHappensWithoutASelection) {
  Show(kTwoEntries);
  ASSERT_EQ(Selected(), -1);
  EXPECT_EQ(pb::DeleteSelectedEntry(), pb::BookChange::kRefused);
  EXPECT_EQ(pb::ReplaceSelectedEntry("x", "y"), pb::BookChange::kRefused);
  EXPECT_EQ(EntriesOf(pb::RecordBook()), kTwoEntries);
  EXPECT_EQ(Rows(), LoginsOf(kTwoEntries));
  EXPECT_FALSE(Exists(RecordPath())) << "no change, no save";
}

TEST_F(BookViewTest, DeletingTheOnlyEntryLeavesNoRow) {
  pb::AddShownEntry("a", "b");
  Select(0);
  EXPECT_EQ(pb::DeleteSelectedEntry(), pb::BookChange::kSaved);
  EXPECT_EQ(ReadBytes(RecordPath()), "");
  EXPECT_TRUE(Rows().empty());
  EXPECT_TRUE(EntriesOf(pb::RecordBook()).empty());
}

TEST_F(BookViewTest, ReplaceThenReplaceAgainWithoutASelection) {
  Show(kTwoEntries);
  Select(0);
  EXPECT_EQ(pb::ReplaceSelectedEntry("ann", "pw"), pb::BookChange::kSaved);
  const Entries replaced = {{"ann", "pw"}, {"bob", "hunter2"}};
  EXPECT_EQ(EntriesOf(pb::RecordBook()), replaced);
  EXPECT_EQ(Rows(), LoginsOf(replaced));
  EXPECT_EQ(Selected(), -1) << "no row is selected after a replace";
  EXPECT_EQ(ReadBytes(RecordPath()), RecordFileOf(replaced));

  EXPECT_EQ(pb::ReplaceSelectedEntry("zed", "zz"), pb::BookChange::kRefused);
  EXPECT_EQ(EntriesOf(pb::RecordBook()), replaced) << "a second replace needs a new selection";
}

struct ReplaceCase {
  const char* name;
  const char* login;  // the new login of row 0 (alice, secret)
  bool refused;
};

void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.name; }

const ReplaceCase kReplaceCases[] = {
    {"New", "ann", false},
    {"OwnLogin", "alice", false},
    {"OwnPassword", "secret", false},
    {"AnotherLogin", "bob", true},
    {"AnotherPassword", "hunter2", true},
};

class ReplaceSelectedEntryTest : public BookViewTest,
                                 public ::testing::WithParamInterface<ReplaceCase> {};

// A replace keeps the rule an add keeps: no login equal to another entry's
// text, refused with the same message; the entry's own texts are no repeat.
TEST_P(ReplaceSelectedEntryTest, RefusesAnotherEntrysTextOnTheMessageLine) {
  const ReplaceCase& c = GetParam();
  Show(kTwoEntries);
  Select(0);
  const pb::BookChange change = pb::ReplaceSelectedEntry(c.login, "pw");
  EXPECT_EQ(change, c.refused ? pb::BookChange::kRefused : pb::BookChange::kSaved) << c.login;
  EXPECT_EQ(TextOf(pb::kMessageLine), c.refused ? "This username already exists!" : "");
  if (c.refused) {
    EXPECT_EQ(EntriesOf(pb::RecordBook()), kTwoEntries) << "a refusal changes nothing";
    EXPECT_EQ(Rows(), LoginsOf(kTwoEntries));
    EXPECT_EQ(Selected(), 0) << "the row stays selected for the next try";
    EXPECT_FALSE(Exists(RecordPath())) << "a refusal writes nothing";
  } else {
    const Entries replaced = {{c.login, "pw"}, {"bob", "hunter2"}};
    EXPECT_EQ(EntriesOf(pb::RecordBook()), replaced);
    EXPECT_EQ(Rows(), LoginsOf(replaced));
  }
}

INSTANTIATE_TEST_SUITE_P(Logins, ReplaceSelectedEntryTest, ::testing::ValuesIn(kReplaceCases),
                         CaseName());

// Books whose texts repeat: the selected row's own entry and row change,
// every other pairing stays.
const Entries kRepeatBooks[] = {
    {{"a", "b"}, {"b", "c"}, {"c", "a"}},
    {{"x", "1"}, {"x", "2"}, {"y", "x"}},
};

TEST_F(BookViewTest, DeleteAndReplaceActOnTheSelectedRowsOwnEntry) {
  for (const Entries& book : kRepeatBooks) {
    for (std::size_t row = 0; row < book.size(); ++row) {
      ResetView();
      Show(book);
      Select(static_cast<int32_t>(row));
      pb::DeleteSelectedEntry();
      Entries expected = book;
      expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(row));
      EXPECT_EQ(EntriesOf(pb::RecordBook()), expected) << "after deleting row " << row;
      EXPECT_EQ(Rows(), LoginsOf(expected)) << "after deleting row " << row;
      EXPECT_EQ(Selected(), -1) << "no row is selected after a delete";

      ResetView();
      Show(book);
      Select(static_cast<int32_t>(row));
      // The row's own login, repeated elsewhere in the first book, is kept.
      pb::ReplaceSelectedEntry(book[row].first.c_str(), "new");
      expected = book;
      expected[row] = {book[row].first, "new"};
      EXPECT_EQ(EntriesOf(pb::RecordBook()), expected) << "after replacing row " << row;
      EXPECT_EQ(Rows(), LoginsOf(expected)) << "after replacing row " << row;
    }
  }
}

TEST_F(BookViewTest, LongLoginsAreShownEditedAndDeletedWhole) {
  const std::string longLogin(300, 'L');
  const std::string longer = std::string(250, 'M') + "!";
  Show({{"short", "s"}});
  pb::AddShownEntry(longLogin.c_str(), "p");
  EXPECT_EQ(Rows(), (Strings{"short", longLogin})) << "rows are read back whole";
  Select(1);
  pb::ReplaceSelectedEntry(longer.c_str(), "q");
  EXPECT_EQ(Rows(), (Strings{"short", longer}));
  Select(1);
  pb::DeleteSelectedEntry();
  EXPECT_EQ(Rows(), Strings{"short"});
  EXPECT_EQ(ReadBytes(RecordPath()), RecordFileOf({{"short", "s"}}));
}

TEST_F(BookViewTest, DeleteKeepsTheOtherRowsInOrder) {
  Show({{"a", "1"}, {"b", "2"}, {"c", "3"}});
  Select(1);
  pb::DeleteSelectedEntry();
  EXPECT_EQ(ReadBytes(RecordPath()), RecordFileOf({{"a", "1"}, {"c", "3"}}));
  EXPECT_EQ(Rows(), (Strings{"a", "c"}));
}

// The rows when each failed save was reported.
std::vector<Strings>& RowsAtReport() {
  static std::vector<Strings> seen;
  return seen;
}
void CaptureRows(const SaveFailure& failure) {
  Failures().push_back(failure);
  RowsAtReport().push_back(Rows());
}

TEST_F(BookViewTest, AFailedSaveIsReportedWithTheChangeOnScreen) {
  Show(kTwoEntries);
  RowsAtReport().clear();
  SetSaveFailureReporter(&CaptureRows);
  std::filesystem::remove_all(RecordPath().parent_path());

  EXPECT_EQ(pb::AddShownEntry("carol", "pw"), pb::BookChange::kSaveFailed);
  Select(0);
  EXPECT_EQ(pb::ReplaceSelectedEntry("ann", "pw"), pb::BookChange::kSaveFailed);
  Select(1);
  EXPECT_EQ(pb::DeleteSelectedEntry(), pb::BookChange::kSaveFailed);
  const std::vector<Strings> expected = {
      {"alice", "bob", "carol"}, {"ann", "bob", "carol"}, {"ann", "carol"}};
  EXPECT_EQ(RowsAtReport(), expected) << "each report comes with its change on screen";
  EXPECT_EQ(Failures().size(), 3u);
  EXPECT_EQ(EntriesOf(pb::RecordBook()), (Entries{{"ann", "pw"}, {"carol", "pw"}}))
      << "the changes stay in the book";
}

// Record files of several kinds: after the load the rows mirror the logins.
const std::string kShownFiles[] = {
    "YQ==\r\nYg==\r\nYw==\r\nZA==\r\n",
    // An empty login line is skipped; zero bytes end a text.
    "\r\nYQ==\r\nYg==\r\nYQBi\r\nYgBj\r\n",
    "gP8=\r\n/w==\r\n",
    "",
};

TEST_F(BookViewTest, LoadedRowsMirrorTheLogins) {
  for (const std::string& file : kShownFiles) {
    ResetView();
    WriteBytes(RecordPath(), file);
    pb::LoadRecordFile();
    pb::ShowBookRows();
    const Entries loaded = EntriesOf(pb::RecordBook());
    EXPECT_EQ(Rows(), LoginsOf(loaded)) << "rows of \"" << file << "\"";
    EXPECT_EQ(pb::RecordFileUnreadError(), 0u);
  }
}

// The login list's own procedure, except that it has no room for a second row.
WNDPROC g_listProcedure = nullptr;
LRESULT CALLBACK RoomForOneRow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == LB_INSERTSTRING && SendMessageA(window, LB_GETCOUNT, 0, 0) >= 1) {
    return LB_ERRSPACE;
  }
  return CallWindowProcA(g_listProcedure, window, message, wParam, lParam);
}

// A row the list has no room for: the entries from it on leave the book,
// the start-up reports the file as not read whole, and no save replaces it.
TEST_F(BookViewTest, NoRoomForARowIsReportedAtStartAndNeverOverwritten) {
  const Entries before = {{"a", "b"}};
  const std::string file = RecordFileOf({{"a", "b"}, {"c", "d"}});
  WriteBytes(RecordPath(), file);
  const HWND list = GadgetID(pb::kLoginList);
  g_listProcedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RoomForOneRow)));
  pb::LoadRecordFile();
  pb::ShowBookRows();
  SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_listProcedure));

  EXPECT_EQ(EntriesOf(pb::RecordBook()), before) << "the whole entries before the obstacle";
  EXPECT_EQ(Rows(), LoginsOf(before)) << "the rows must mirror the book";
  EXPECT_TRUE(Failures().empty()) << "the load itself shows nothing";

  pb::ReportLoadOutcome(pb::RecordFileLoadOutcome());
  ASSERT_EQ(Failures().size(), 1u) << "the start-up must report the file it could not read";
  EXPECT_EQ(Failures()[0].error, static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
  EXPECT_NE(Failures()[0].message.find("data\\Dat.dat could not be read whole"), std::string::npos)
      << Failures()[0].message;

  pb::AddShownEntry("e", "f");
  pb::AddShownEntry("g", "h");
  ASSERT_EQ(Failures().size(), 3u) << "every refused save must be reported";
  for (const SaveFailure& refused : {Failures()[1], Failures()[2]}) {
    EXPECT_EQ(refused.error, static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
    EXPECT_NE(refused.message.find("could not be read whole"), std::string::npos)
        << refused.message;
  }
  EXPECT_TRUE(ReadBytes(RecordPath()) == file) << "a file not read whole was overwritten";
  const Entries changed = {{"a", "b"}, {"e", "f"}, {"g", "h"}};
  EXPECT_EQ(EntriesOf(pb::RecordBook()), changed) << "the change stays in the book";
  EXPECT_EQ(Rows(), LoginsOf(changed)) << "the change stays on screen";
  EXPECT_FALSE(Exists(TemporaryPath()));
}

// SearchLogins reads the search field and selects in the login list.
class SearchLoginsTest : public BookViewTest {
 protected:
  void SetUp() override {
    BookViewTest::SetUp();
    Show({{"Alice", "Kiwi42"}, {"bob.SMITH.kiwi", "kiwi-and-melon"}, {"\xC4rger", "x"}});
  }
  static void Search(const char* query) {
    SetGadgetText(pb::kSearchField, query);
    pb::SearchLogins();
  }
};

TEST_F(SearchLoginsTest, SelectsTheMatchingRow) {
  Search("smith");
  EXPECT_EQ(Selected(), 1);
  Search("kiwi");
  EXPECT_EQ(Selected(), 0);
}

TEST_F(SearchLoginsTest, NoMatchSelectsNothing) {
  Search("smith");
  Search("nobody");
  EXPECT_EQ(Selected(), -1) << "the earlier hit stayed selected";
}

TEST_F(SearchLoginsTest, EmptyFieldClearsTheSelection) {
  Search("smith");
  Search("");
  EXPECT_EQ(Selected(), -1);
  EXPECT_EQ(TextOf(pb::kSearchField), "") << "the field keeps its text";
}

TEST_F(SearchLoginsTest, FieldKeepsItsCase) {
  Search("SMITH");
  EXPECT_EQ(Selected(), 1);
  EXPECT_EQ(TextOf(pb::kSearchField), "SMITH");
}

// The login list's own procedure, except that it takes no new row at all.
WNDPROC g_fullListProcedure = nullptr;
LRESULT CALLBACK NoRoomForARow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == LB_INSERTSTRING || message == LB_ADDSTRING) return LB_ERRSPACE;
  return CallWindowProcA(g_fullListProcedure, window, message, wParam, lParam);
}

struct FullListCase {
  const char* name;
  int32_t selected;  // the row selected before the change
  pb::BookChange (*change)();
};

const FullListCase kFullListCases[] = {
    {"Add", -1, [] { return pb::AddShownEntry("carol", "pw"); }},
    {"ReplaceFirstRow", 0, [] { return pb::ReplaceSelectedEntry("carol", "pw"); }},
    {"ReplaceLastRow", 2, [] { return pb::ReplaceSelectedEntry("carol", "pw"); }},
};

void PrintTo(const FullListCase& c, std::ostream* os) { *os << c.name; }

class FullListTest : public BookViewTest, public ::testing::WithParamInterface<FullListCase> {};

// A list box with no room for another row (LB_ERRSPACE): the change is
// refused and says so, every row stays (a replace never removes the row
// below the one it could not put in), and the book still mirrors them.
TEST_P(FullListTest, RefusesAndKeepsEveryRow) {
  const Entries three = {{"alice", "secret"}, {"bob", "hunter2"}, {"dave", "pw3"}};
  Show(three);
  Select(GetParam().selected);
  const HWND list = GadgetID(pb::kLoginList);
  g_fullListProcedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&NoRoomForARow)));
  const pb::BookChange change = GetParam().change();
  SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_fullListProcedure));

  EXPECT_EQ(change, pb::BookChange::kRefused);
  EXPECT_EQ(Rows(), LoginsOf(three)) << "a row the list had no room for changed the rows";
  EXPECT_EQ(EntriesOf(pb::RecordBook()), three) << "the book no longer mirrors the rows";
  EXPECT_EQ(TextOf(pb::kMessageLine), pb::kListFullText);
  EXPECT_TRUE(Failures().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, FullListTest, ::testing::ValuesIn(kFullListCases), CaseName());

}  // namespace
}  // namespace tktest
