// The undo history: what deletes and replaces took away comes back in its
// row, newest first, in the book and in the record file; a login that
// another entry holds by then does not come back.

#include "app/book/undo_history.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

#include "app/book/tests/book_fixture.h"

namespace tktest {
namespace {

const Entries kBook = {{"alice", "secret1"}, {"bob", "secret2"}, {"carol", "secret3"}};

class UndoHistoryTest : public RecordBookTest {
 protected:
  void SetUp() override {
    RecordBookTest::SetUp();
    pb::ForgetUndoSteps();
  }
  void TearDown() override {
    pb::ForgetUndoSteps();
    RecordBookTest::TearDown();
  }

  // The book and its record file hold `entries`.
  void ExpectBook(const Entries& entries, const std::string& when) {
    EXPECT_EQ(EntriesOf(pb::RecordBook()), entries) << when;
    EXPECT_EQ(ReadBytes(RecordPath()), RecordFileOf(entries)) << when;
  }
};

// A step of a table: a delete of `row`, or a replace of it by the texts.
struct Change {
  pb::UndoKind kind;
  int32_t row;
  const char* login = "";
  const char* password = "";
};

pb::BookChange Make(const Change& change) {
  return change.kind == pb::UndoKind::kDeleted
             ? Told(pb::DeleteEntryUndoably(change.row))
             : Told(pb::ReplaceEntryUndoably(change.row, change.login, change.password));
}

struct UndoCase {
  const char* name;
  Change change;
};

void PrintTo(const UndoCase& c, std::ostream* os) { *os << c.name; }

const UndoCase kUndoCases[] = {
    {"DeleteFirst", {pb::UndoKind::kDeleted, 0}},
    {"DeleteMiddle", {pb::UndoKind::kDeleted, 1}},
    {"DeleteLast", {pb::UndoKind::kDeleted, 2}},
    {"ReplaceFirst", {pb::UndoKind::kReplaced, 0, "ann", "pw"}},
    {"ReplaceLast", {pb::UndoKind::kReplaced, 2, "carla", "pw"}},
    // The new entry's texts are the row's own: they go with the undo.
    {"ReplaceByTheOldLoginAsPassword", {pb::UndoKind::kReplaced, 1, "bobby", "bob"}},
    {"ReplaceByTheSameLogin", {pb::UndoKind::kReplaced, 1, "bob", "new"}},
};

class UndoOneStep : public UndoHistoryTest, public ::testing::WithParamInterface<UndoCase> {};

TEST_P(UndoOneStep, PutsTheOldEntryBackInItsRowAndSaves) {
  Preload(kBook);
  ASSERT_EQ(Make(GetParam().change), pb::BookChange::kSaved);
  ASSERT_NE(EntriesOf(pb::RecordBook()), kBook);
  ASSERT_NE(pb::LastUndoStep(), nullptr);
  EXPECT_EQ(pb::LastUndoStep()->row, GetParam().change.row);
  EXPECT_EQ(pb::LastUndoStep()->kind, GetParam().change.kind);
  EXPECT_FALSE(pb::UndoRepeatsALogin());
  EXPECT_EQ(Told(pb::UndoLastChange()), pb::BookChange::kSaved);
  ExpectBook(kBook, "after the undo");
  EXPECT_EQ(pb::UndoStepCount(), 0u);
  EXPECT_EQ(Told(pb::UndoLastChange()), pb::BookChange::kRefused) << "a second undo with no step";
  ExpectBook(kBook, "after the second undo");
}

INSTANTIATE_TEST_SUITE_P(Changes, UndoOneStep, ::testing::ValuesIn(kUndoCases), CaseName());

TEST_F(UndoHistoryTest, TakesStepsBackNewestFirst) {
  Preload(kBook);
  ASSERT_EQ(Told(pb::DeleteEntryUndoably(1)), pb::BookChange::kSaved);
  ASSERT_EQ(Told(pb::ReplaceEntryUndoably(0, "ann", "pw")), pb::BookChange::kSaved);
  ASSERT_EQ(Told(pb::DeleteEntryUndoably(1)), pb::BookChange::kSaved);
  // An entry added meanwhile stays at the end: it is no step.
  ASSERT_EQ(Told(pb::AddEntry("dave", "secret4")), pb::BookChange::kSaved);
  EXPECT_EQ(pb::UndoStepCount(), 3u);
  const Entry dave = {"dave", "secret4"};
  EXPECT_EQ(Told(pb::UndoLastChange()), pb::BookChange::kSaved);
  ExpectBook({{"ann", "pw"}, {"carol", "secret3"}, dave}, "one step back");
  EXPECT_EQ(Told(pb::UndoLastChange()), pb::BookChange::kSaved);
  ExpectBook({{"alice", "secret1"}, {"carol", "secret3"}, dave}, "two steps back");
  EXPECT_EQ(Told(pb::UndoLastChange()), pb::BookChange::kSaved);
  ExpectBook({{"alice", "secret1"}, {"bob", "secret2"}, {"carol", "secret3"}, dave},
             "three steps back");
  EXPECT_EQ(pb::UndoStepCount(), 0u);
}

TEST_F(UndoHistoryTest, ReachesBackAsFarAsItsDepth) {
  Entries book;
  for (std::size_t i = 0; i <= pb::kUndoDepth; ++i) {
    book.push_back({"login" + std::to_string(i), "pw" + std::to_string(i)});
  }
  Preload(book);
  for (std::size_t i = 0; i <= pb::kUndoDepth; ++i) ASSERT_EQ(Told(pb::DeleteEntryUndoably(0)), pb::BookChange::kSaved);
  EXPECT_EQ(pb::UndoStepCount(), pb::kUndoDepth);
  for (std::size_t i = 0; i < pb::kUndoDepth; ++i) EXPECT_EQ(Told(pb::UndoLastChange()), pb::BookChange::kSaved);
  EXPECT_EQ(Told(pb::UndoLastChange()), pb::BookChange::kRefused) << "the oldest step was dropped";
  // The first delete stays: every entry but login0 is back, in order.
  ExpectBook(Entries(book.begin() + 1, book.end()), "after every undo");
}

TEST_F(UndoHistoryTest, NoStepForAChangeThatDidNotHappen) {
  Preload(kBook);
  EXPECT_EQ(Told(pb::DeleteEntryUndoably(3)), pb::BookChange::kRefused);
  EXPECT_EQ(Told(pb::DeleteEntryUndoably(-1)), pb::BookChange::kRefused);
  EXPECT_EQ(Told(pb::ReplaceEntryUndoably(3, "x", "y")), pb::BookChange::kRefused);
  EXPECT_EQ(pb::UndoStepCount(), 0u);
  EXPECT_EQ(pb::LastUndoStep(), nullptr);
  EXPECT_FALSE(pb::UndoRepeatsALogin());
  EXPECT_EQ(Told(pb::UndoLastChange()), pb::BookChange::kRefused);
  EXPECT_EQ(EntriesOf(pb::RecordBook()), kBook);
  EXPECT_FALSE(Exists(RecordPath())) << "nothing changed, nothing saved";
}

// After the step, an entry was added whose login or password is the text
// the step would bring back as a login.
struct RepeatCase {
  const char* name;
  Change change;
  Entry added;
};

void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }

const RepeatCase kRepeatCases[] = {
    {"DeletedLoginAddedAgain", {pb::UndoKind::kDeleted, 1}, {"bob", "other"}},
    {"DeletedLoginAddedAsPassword", {pb::UndoKind::kDeleted, 1}, {"dave", "bob"}},
    {"ReplacedLoginAddedAgain", {pb::UndoKind::kReplaced, 1, "bobby", "pw"}, {"bob", "other"}},
};

class UndoRepeatingALogin : public UndoHistoryTest,
                            public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(UndoRepeatingALogin, IsRefusedAndForgetsTheHistory) {
  Preload(kBook);
  ASSERT_EQ(Told(pb::DeleteEntryUndoably(2)), pb::BookChange::kSaved);  // an older step
  ASSERT_EQ(Make(GetParam().change), pb::BookChange::kSaved);
  const Entry& added = GetParam().added;
  ASSERT_EQ(Told(pb::AddEntry(added.first.c_str(), added.second.c_str())), pb::BookChange::kSaved);
  const Entries before = EntriesOf(pb::RecordBook());
  EXPECT_TRUE(pb::UndoRepeatsALogin());
  EXPECT_EQ(Told(pb::UndoLastChange()), pb::BookChange::kRefused);
  ExpectBook(before, "after the refused undo");
  EXPECT_EQ(pb::UndoStepCount(), 0u) << "the older steps count on this one coming back first";
  EXPECT_EQ(Told(pb::UndoLastChange()), pb::BookChange::kRefused);
  ExpectBook(before, "after one more undo");
}

INSTANTIATE_TEST_SUITE_P(Logins, UndoRepeatingALogin, ::testing::ValuesIn(kRepeatCases),
                         CaseName());

TEST_F(UndoHistoryTest, AFailedSaveKeepsTheUndoneEntryAndSaysSo) {
  Preload(kBook);
  ASSERT_EQ(Told(pb::DeleteEntryUndoably(1)), pb::BookChange::kSaved);
  std::filesystem::remove_all(RecordPath().parent_path());
  EXPECT_EQ(Told(pb::UndoLastChange()), pb::BookChange::kSaveFailed);
  EXPECT_EQ(EntriesOf(pb::RecordBook()), kBook);
  EXPECT_EQ(Failures().size(), 1u) << "the undo's failed save is reported as any other";
  EXPECT_EQ(pb::UndoStepCount(), 0u);
}

TEST_F(UndoHistoryTest, InsertEntryPutsAnEntryInAnyRowUpToTheEnd) {
  for (int32_t row = 0; row <= 3; ++row) {
    ResetBook();
    Preload(kBook);
    EXPECT_EQ(Told(pb::InsertEntry(row, "new", "pw")), pb::BookChange::kSaved) << "row " << row;
    Entries expected = kBook;
    expected.insert(expected.begin() + row, {"new", "pw"});
    ExpectBook(expected, "inserted as row " + std::to_string(row));
  }
  ResetBook();
  Preload(kBook);
  for (const int32_t row : {-1, 4}) {
    EXPECT_EQ(Told(pb::InsertEntry(row, "new", "pw")), pb::BookChange::kRefused) << "row " << row;
  }
  EXPECT_EQ(EntriesOf(pb::RecordBook()), kBook);
}

}  // namespace
}  // namespace tktest
