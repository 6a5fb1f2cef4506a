// The operations on entries: the duplicate check, add, replace, delete and
// the password of a row, with what each says it did and the record file
// kept in step.  How the windows show them is app/ui/tests/book_view_test.cpp's.

#include "app/book/record_book.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/book/tests/book_fixture.h"

namespace tktest {
namespace {

const Entries kTwoEntries = {{"alice", "secret"}, {"bob", "hunter2"}};

TEST_F(RecordBookTest, FirstEntryCreatesTheRecordFile) {
  ASSERT_FALSE(Exists(RecordPath()));
  EXPECT_EQ(Told(pb::AddEntry("a", "b")), pb::BookChange::kSaved);
  EXPECT_EQ(ReadBytes(RecordPath()), "YQ==\r\nYg==\r\n");
  EXPECT_EQ(EntriesOf(pb::RecordBook()), (Entries{{"a", "b"}}));
}

struct LoginCase {
  const char* name;
  const char* login;
  bool stored;
};

void PrintTo(const LoginCase& c, std::ostream* os) { *os << c.name; }

const LoginCase kLoginCases[] = {
    {"New", "carol", false},       {"StoredLogin", "bob", true}, {"StoredPassword", "secret", true},
    {"OtherCase", "Alice", false},  // comparisons are exact
    {"Prefix", "ali", false},      {"Longer", "alice ", false},
};

class IsStoredTextTest : public RecordBookTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(IsStoredTextTest, FindsEveryStoredText) {
  const LoginCase& c = GetParam();
  Preload(kTwoEntries);
  EXPECT_EQ(pb::IsStoredText(c.login), c.stored) << "pb::IsStoredText(\"" << c.login << "\")";
  EXPECT_EQ(EntriesOf(pb::RecordBook()), kTwoEntries) << "the check changes nothing";
  EXPECT_FALSE(Exists(RecordPath())) << "the check writes nothing";
}

INSTANTIATE_TEST_SUITE_P(Logins, IsStoredTextTest, ::testing::ValuesIn(kLoginCases), CaseName());

TEST_F(RecordBookTest, NoTextIsStoredInAnEmptyBook) { EXPECT_FALSE(pb::IsStoredText("anything")); }

struct ExceptRowCase {
  const char* name;
  const char* text;
  int32_t row;
  bool stored;  // by another entry than row `row`'s
};

void PrintTo(const ExceptRowCase& c, std::ostream* os) { *os << c.name; }

// Three entries; "x" is both the first login and the last password.
const Entries kRepeatingEntries = {{"x", "one"}, {"bob", "two"}, {"carol", "x"}};
const ExceptRowCase kExceptRowCases[] = {
    {"OwnLogin", "bob", 1, false},
    {"OwnPassword", "two", 1, false},
    {"AnotherLogin", "carol", 1, true},
    {"AnotherPassword", "one", 1, true},
    {"New", "dave", 1, false},
    {"OwnLoginRepeatedElsewhere", "x", 0, true},
    {"OwnPasswordRepeatedElsewhere", "x", 2, true},
    {"FirstEntrysTextsFromTheLast", "one", 2, true},
    {"NoRowMeansEveryText", "two", -1, true},
};

class IsStoredTextExceptRowTest : public RecordBookTest,
                                  public ::testing::WithParamInterface<ExceptRowCase> {};

TEST_P(IsStoredTextExceptRowTest, LeavesOutOnlyTheRowsOwnTexts) {
  const ExceptRowCase& c = GetParam();
  Preload(kRepeatingEntries);
  EXPECT_EQ(pb::IsStoredTextExceptRow(c.text, c.row), c.stored)
      << "pb::IsStoredTextExceptRow(\"" << c.text << "\", " << c.row << ")";
  EXPECT_EQ(EntriesOf(pb::RecordBook()), kRepeatingEntries) << "the check changes nothing";
}

INSTANTIATE_TEST_SUITE_P(Texts, IsStoredTextExceptRowTest, ::testing::ValuesIn(kExceptRowCases),
                         CaseName());

TEST_F(RecordBookTest, NothingHappensForNoSuchRow) {
  Preload(kTwoEntries);
  for (const int32_t row : {-1, 2}) {
    EXPECT_EQ(Told(pb::DeleteEntry(row)), pb::BookChange::kRefused) << "row " << row;
    EXPECT_EQ(Told(pb::ReplaceEntry(row, "x", "y")), pb::BookChange::kRefused) << "row " << row;
    EXPECT_EQ(pb::FindPassword(row), std::nullopt) << "row " << row;
  }
  EXPECT_EQ(EntriesOf(pb::RecordBook()), kTwoEntries);
  EXPECT_FALSE(Exists(RecordPath())) << "no change, no save";
}

TEST_F(RecordBookTest, FindPasswordOfNoSuchRowGivesNothing) {
  Preload(kTwoEntries);
  EXPECT_EQ(pb::FindPassword(-1), std::nullopt);
  EXPECT_EQ(pb::FindPassword(2), std::nullopt) << "past the last entry";
  EXPECT_EQ(pb::FindPassword(0), "secret");
  EXPECT_EQ(pb::FindPassword(1), "hunter2");
}

TEST_F(RecordBookTest, DeletingTheOnlyEntryLeavesAnEmptyFile) {
  Tell(pb::AddEntry("a", "b"));
  EXPECT_EQ(Told(pb::DeleteEntry(0)), pb::BookChange::kSaved);
  EXPECT_EQ(ReadBytes(RecordPath()), "");
  EXPECT_TRUE(Exists(RecordPath()));
  EXPECT_TRUE(EntriesOf(pb::RecordBook()).empty());
}

TEST_F(RecordBookTest, ReplaceOverwritesTheEntryAndSaves) {
  Preload(kTwoEntries);
  EXPECT_EQ(Told(pb::ReplaceEntry(0, "ann", "pw")), pb::BookChange::kSaved);
  const Entries replaced = {{"ann", "pw"}, {"bob", "hunter2"}};
  EXPECT_EQ(EntriesOf(pb::RecordBook()), replaced);
  EXPECT_EQ(ReadBytes(RecordPath()), RecordFileOf(replaced));
}

TEST_F(RecordBookTest, AFailedSaveKeepsTheChangeAndSaysSo) {
  Preload(kTwoEntries);
  std::filesystem::remove_all(RecordPath().parent_path());
  EXPECT_EQ(Told(pb::AddEntry("carol", "pw")), pb::BookChange::kSaveFailed);
  EXPECT_EQ(Told(pb::ReplaceEntry(0, "ann", "pw")), pb::BookChange::kSaveFailed);
  EXPECT_EQ(Told(pb::DeleteEntry(1)), pb::BookChange::kSaveFailed);
  EXPECT_EQ(EntriesOf(pb::RecordBook()), (Entries{{"ann", "pw"}, {"carol", "pw"}}));
  EXPECT_EQ(Failures().size(), 3u) << "every failed save is reported";
}

// Books whose texts repeat, so that looking a row's text up would find
// another entry: each operation must still act on the row's own entry
// (elements 2r+1 and 2r+2) and keep every other pairing.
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

class RepeatedTextTest : public RecordBookTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(RepeatedTextTest, FindPasswordGivesTheRowsOwn) {
  const Entries& book = GetParam().book;
  Preload(book);
  for (int32_t row = 0; row < static_cast<int32_t>(book.size()); ++row) {
    EXPECT_EQ(pb::FindPassword(row), book[row].second) << "row " << row;
  }
}

TEST_P(RepeatedTextTest, DeleteRemovesTheRowsOwnEntry) {
  const Entries& book = GetParam().book;
  for (std::size_t row = 0; row < book.size(); ++row) {
    ResetBook();
    Preload(book);
    Tell(pb::DeleteEntry(static_cast<int32_t>(row)));
    Entries expected = book;
    expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(row));
    EXPECT_EQ(EntriesOf(pb::RecordBook()), expected) << "after deleting row " << row;
    EXPECT_EQ(ReadBytes(RecordPath()), RecordFileOf(expected)) << "after deleting row " << row;
  }
}

TEST_P(RepeatedTextTest, ReplaceOverwritesTheRowsOwnEntry) {
  const Entries& book = GetParam().book;
  for (std::size_t row = 0; row < book.size(); ++row) {
    ResetBook();
    Preload(book);
    // The new login repeats a text too: a replace makes no duplicate check.
    Tell(pb::ReplaceEntry(static_cast<int32_t>(row), book[0].first.c_str(), "new"));
    Entries expected = book;
    expected[row] = {book[0].first, "new"};
    EXPECT_EQ(EntriesOf(pb::RecordBook()), expected) << "after replacing row " << row;
    EXPECT_EQ(ReadBytes(RecordPath()), RecordFileOf(expected)) << "after replacing row " << row;
    EXPECT_EQ(pb::FindPassword(static_cast<int32_t>(row)), "new");
  }
}

INSTANTIATE_TEST_SUITE_P(Books, RepeatedTextTest, ::testing::ValuesIn(kRepeatCases), CaseName());

TEST_F(RecordBookTest, LongLoginsAreFoundEditedAndDeleted) {
  const std::string longLogin(300, 'L');
  const std::string longer = std::string(250, 'M') + "!";
  Preload({{"short", "s"}});
  Tell(pb::AddEntry(longLogin.c_str(), "p"));
  EXPECT_EQ(pb::FindPassword(1), "p");
  Tell(pb::ReplaceEntry(1, longer.c_str(), "q"));
  EXPECT_EQ(EntriesOf(pb::RecordBook()), (Entries{{"short", "s"}, {longer, "q"}}));
  Tell(pb::DeleteEntry(1));
  EXPECT_EQ(EntriesOf(pb::RecordBook()), (Entries{{"short", "s"}}));
  EXPECT_EQ(ReadBytes(RecordPath()), RecordFileOf({{"short", "s"}}));
}

TEST_F(RecordBookTest, DeleteKeepsTheOthersInOrder) {
  Preload({{"a", "1"}, {"b", "2"}, {"c", "3"}});
  Tell(pb::DeleteEntry(1));
  EXPECT_EQ(ReadBytes(RecordPath()), RecordFileOf({{"a", "1"}, {"c", "3"}}));
  EXPECT_EQ(EntriesOf(pb::RecordBook()), (Entries{{"a", "1"}, {"c", "3"}}));
}

// Dropping the entries the windows could not show keeps the ones before,
// saves nothing, and leaves the book usable.
TEST_F(RecordBookTest, DropEntriesFromKeepsTheOnesBefore) {
  const Entries book = {{"a", "1"}, {"b", "2"}, {"c", "3"}};
  for (std::size_t row = 0; row <= book.size(); ++row) {
    ResetBook();
    Preload(book);
    pb::DropEntriesFrom(static_cast<int32_t>(row));
    const Entries expected(book.begin(), book.begin() + static_cast<std::ptrdiff_t>(row));
    EXPECT_EQ(EntriesOf(pb::RecordBook()), expected) << "from row " << row;
    EXPECT_FALSE(Exists(RecordPath())) << "dropping saves nothing";
  }
  EXPECT_EQ(Told(pb::AddEntry("d", "4")), pb::BookChange::kSaved);
  EXPECT_EQ(ReadBytes(RecordPath()), RecordFileOf({{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}}));
}

}  // namespace
}  // namespace tktest
