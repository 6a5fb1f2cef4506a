// The operations on entries: the duplicate check, add, replace, delete and
// the password of a row, with the rows and the record file kept in step.

#include "app/book/record_book.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/book/tests/book_fixture.h"

namespace tktest {
namespace {

const Entries kTwoEntries = {{"alice", "secret"}, {"bob", "hunter2"}};

TEST_F(BookTest, FirstEntryCreatesTheRecordFile) {
  ASSERT_FALSE(Exists(RecordPath()));
  AddEntry("a", "b");
  EXPECT_EQ(ReadBytes(RecordPath()), "YQ==\r\nYg==\r\n");
  EXPECT_EQ(Rows(), std::vector<std::string>{"a"});
  EXPECT_EQ(EntriesOf(RecordBook()), (Entries{{"a", "b"}}));
}

struct LoginCase {
  const char* name;
  const char* login;
  int expected;
};

void PrintTo(const LoginCase& c, std::ostream* os) { *os << c.name; }

const LoginCase kLoginCases[] = {
    {"New", "carol", 1},       {"StoredLogin", "bob", 0}, {"StoredPassword", "secret", 0},
    {"OtherCase", "Alice", 1},  // comparisons are exact
    {"Prefix", "ali", 1},      {"Longer", "alice ", 1},
};

class IsNewLoginTest : public BookTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(IsNewLoginTest, RefusesEveryStoredText) {
  const LoginCase& c = GetParam();
  Preload(kTwoEntries);
  EXPECT_EQ(IsNewLogin(c.login), c.expected) << "IsNewLogin(\"" << c.login << "\")";
  EXPECT_EQ(MessageLine(), c.expected == 1 ? "" : "This username already exists!");
  EXPECT_EQ(EntriesOf(RecordBook()), kTwoEntries) << "the check changes nothing";
  EXPECT_FALSE(Exists(RecordPath())) << "the check writes nothing";
}

INSTANTIATE_TEST_SUITE_P(Logins, IsNewLoginTest, ::testing::ValuesIn(kLoginCases), CaseName());

TEST_F(BookTest, EveryLoginIsNewInAnEmptyBook) {
  EXPECT_EQ(IsNewLogin("anything"), 1);
  EXPECT_EQ(MessageLine(), "");
}

TEST_F(BookTest, NothingHappensWithoutASelection) {
  Preload(kTwoEntries);
  ASSERT_EQ(Selected(), -1);
  DeleteSelectedEntry();
  ReplaceSelectedEntry("x", "y");
  EXPECT_EQ(FindPassword(Selected()), std::nullopt);
  EXPECT_EQ(EntriesOf(RecordBook()), kTwoEntries);
  EXPECT_EQ(Rows(), LoginsOf(kTwoEntries));
  EXPECT_FALSE(Exists(RecordPath())) << "no change, no save";
}

TEST_F(BookTest, FindPasswordOfNoSuchRowGivesNothing) {
  Preload(kTwoEntries);
  EXPECT_EQ(FindPassword(-1), std::nullopt);
  EXPECT_EQ(FindPassword(2), std::nullopt) << "past the last entry";
  EXPECT_EQ(FindPassword(0), "secret");
  EXPECT_EQ(FindPassword(1), "hunter2");
}

TEST_F(BookTest, DeletingTheOnlyEntryLeavesAnEmptyFile) {
  AddEntry("a", "b");
  Select(0);
  DeleteSelectedEntry();
  EXPECT_EQ(ReadBytes(RecordPath()), "");
  EXPECT_TRUE(Exists(RecordPath()));
  EXPECT_TRUE(Rows().empty());
  EXPECT_TRUE(EntriesOf(RecordBook()).empty());
}

TEST_F(BookTest, ReplaceThenReplaceAgainWithoutASelection) {
  Preload(kTwoEntries);
  Select(0);
  ReplaceSelectedEntry("ann", "pw");
  const Entries replaced = {{"ann", "pw"}, {"bob", "hunter2"}};
  EXPECT_EQ(EntriesOf(RecordBook()), replaced);
  EXPECT_EQ(Rows(), LoginsOf(replaced));
  EXPECT_EQ(Selected(), -1) << "no row is selected after a replace";
  EXPECT_EQ(ReadBytes(RecordPath()), RecordFileOf(replaced));

  ReplaceSelectedEntry("zed", "zz");
  EXPECT_EQ(EntriesOf(RecordBook()), replaced) << "a second replace needs a new selection";
}

// Books whose texts repeat, so that looking a row's text up would find
// another entry: each operation must still act on the selected row's own
// entry (elements 2r+1 and 2r+2) and keep every other pairing.
struct RepeatCase {
  const char* name;
  Entries book;
};

void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }

const RepeatCase kRepeatCases[] = {
    // Each password equals the next entry's login.
    {"PasswordIsALaterLogin", {{"a", "b"}, {"b", "c"}, {"c", "a"}}},
    {"SameLoginTwice", {{"x", "1"}, {"x", "2"}, {"y", "x"}}},
};

class RepeatedTextTest : public BookTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(RepeatedTextTest, FindPasswordGivesTheRowsOwn) {
  const Entries& book = GetParam().book;
  Preload(book);
  for (int32_t row = 0; row < static_cast<int32_t>(book.size()); ++row) {
    EXPECT_EQ(FindPassword(row), book[row].second) << "row " << row;
  }
}

TEST_P(RepeatedTextTest, DeleteRemovesTheRowsOwnEntry) {
  const Entries& book = GetParam().book;
  for (std::size_t row = 0; row < book.size(); ++row) {
    ResetBook();
    Preload(book);
    Select(static_cast<int32_t>(row));
    DeleteSelectedEntry();
    Entries expected = book;
    expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(row));
    EXPECT_EQ(EntriesOf(RecordBook()), expected) << "after deleting row " << row;
    EXPECT_EQ(Rows(), LoginsOf(expected)) << "after deleting row " << row;
    EXPECT_EQ(Selected(), -1) << "no row is selected after a delete";
    EXPECT_EQ(ReadBytes(RecordPath()), RecordFileOf(expected)) << "after deleting row " << row;
  }
}

TEST_P(RepeatedTextTest, ReplaceOverwritesTheRowsOwnEntry) {
  const Entries& book = GetParam().book;
  for (std::size_t row = 0; row < book.size(); ++row) {
    ResetBook();
    Preload(book);
    Select(static_cast<int32_t>(row));
    // The new login repeats a text too: a replace makes no duplicate check.
    ReplaceSelectedEntry(book[0].first.c_str(), "new");
    Entries expected = book;
    expected[row] = {book[0].first, "new"};
    EXPECT_EQ(EntriesOf(RecordBook()), expected) << "after replacing row " << row;
    EXPECT_EQ(Rows(), LoginsOf(expected)) << "after replacing row " << row;
    EXPECT_EQ(ReadBytes(RecordPath()), RecordFileOf(expected)) << "after replacing row " << row;
    EXPECT_EQ(FindPassword(static_cast<int32_t>(row)), "new");
  }
}

INSTANTIATE_TEST_SUITE_P(Books, RepeatedTextTest, ::testing::ValuesIn(kRepeatCases), CaseName());

TEST_F(BookTest, LongLoginsAreFoundEditedAndDeleted) {
  const std::string longLogin(300, 'L');
  const std::string longer = std::string(250, 'M') + "!";
  Preload({{"short", "s"}});
  AddEntry(longLogin.c_str(), "p");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"short", longLogin})) << "rows are read back whole";

  Select(1);
  EXPECT_EQ(FindPassword(Selected()), "p");
  ReplaceSelectedEntry(longer.c_str(), "q");
  EXPECT_EQ(EntriesOf(RecordBook()), (Entries{{"short", "s"}, {longer, "q"}}));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"short", longer}));

  Select(1);
  DeleteSelectedEntry();
  EXPECT_EQ(EntriesOf(RecordBook()), (Entries{{"short", "s"}}));
  EXPECT_EQ(ReadBytes(RecordPath()), RecordFileOf({{"short", "s"}}));
}

TEST_F(BookTest, DeleteKeepsTheOthersInOrder) {
  Preload({{"a", "1"}, {"b", "2"}, {"c", "3"}});
  Select(1);
  DeleteSelectedEntry();
  EXPECT_EQ(ReadBytes(RecordPath()), RecordFileOf({{"a", "1"}, {"c", "3"}}));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"a", "c"}));
}

}  // namespace
}  // namespace tktest
