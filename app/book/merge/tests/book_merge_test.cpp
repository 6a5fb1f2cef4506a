// The merge of two versions of a book against their common one: each rule
// as a case of base / ours / theirs, with the merged book (both entries of
// each conflict still in it) and its conflicts; then what settling them
// keeps and takes out.
#include "app/book/merge/book_merge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace pb {

// Lives in namespace pb, beside BookEntry, because GoogleTest finds it by argument-dependent
// lookup. Without it, a failed comparison of two books would print the entries as raw bytes
// instead of as {login:password}.
void PrintTo(const BookEntry& entry, std::ostream* out) {
  *out << '{' << entry.login << ':' << entry.password << '}';
}

}  // namespace pb

namespace {

using pb::BookEntries;
using pb::MergeConflict;
using pb::MergeSide;

// A comparable copy of MergeConflict, which has no operator== of its own. With equality defaulted
// here, EXPECT_EQ can compare whole vectors of conflicts, kind and both indexes included.
struct Conflict {
  MergeConflict::Kind kind;
  std::size_t ours;
  std::size_t theirs;
  bool operator==(const Conflict&) const = default;
};

// Has to stay in the same unnamed namespace as Conflict, or the lookup by argument type would not
// find it.
void PrintTo(const Conflict& conflict, std::ostream* out) {
  *out << (conflict.kind == MergeConflict::kPasswordsDiffer ? "passwords" : "login taken")
       << " ours " << conflict.ours << " theirs " << conflict.theirs;
}

constexpr MergeConflict::Kind kPasswords = MergeConflict::kPasswordsDiffer;
constexpr MergeConflict::Kind kTaken = MergeConflict::kLoginTaken;

// The tables fill this struct by position, so the order of the fields is part of every row: base,
// ours and theirs go into MergeBooks, merged and conflicts are what must come out. Swapping two of
// the BookEntries fields would still compile and silently change what the rows mean.
struct MergeCase {
  const char* name;
  BookEntries base;
  BookEntries ours;
  BookEntries theirs;
  BookEntries merged;
  // Each row gives the index of our entry first, then that of theirs, both counted in `merged`.
  // Rows with several conflicts would list them as MergeBooks sorts them: by the smaller index of
  // the pair, then by the larger.
  std::vector<Conflict> conflicts;
};

std::vector<Conflict> ConflictsOf(const pb::BookMerge& merge) {
  std::vector<Conflict> conflicts;
  for (const MergeConflict& conflict : merge.conflicts) {
    conflicts.push_back({conflict.kind, conflict.ours, conflict.theirs});
  }
  return conflicts;
}

class MergeTest : public testing::TestWithParam<MergeCase> {};

TEST_P(MergeTest, GivesTheMergedBookAndItsConflicts) {
  const MergeCase& c = GetParam();
  const pb::BookMerge merge = pb::MergeBooks(c.base, c.ours, c.theirs);
  // Compares position by position, so a case also fixes the order: their entries first, then those
  // only ours holds.
  EXPECT_EQ(merge.book, c.merged);
  EXPECT_EQ(ConflictsOf(merge), c.conflicts);
}

// With ours and theirs swapped, the same entries merge, and every conflict
// stays a conflict between the same two entries.
TEST_P(MergeTest, FindsTheSameEntriesAndConflictsWithTheSidesSwapped) {
  const MergeCase& c = GetParam();
  const pb::BookMerge forward = pb::MergeBooks(c.base, c.ours, c.theirs);
  const pb::BookMerge swapped = pb::MergeBooks(c.base, c.theirs, c.ours);
  // The sizes are asserted first, since the books themselves cannot be compared directly: the side
  // passed as theirs leads the order. For base a, our adds o and p and their adds t and u, forward
  // gives a, t, u, o, p and swapped gives a, o, p, t, u. That is also why the loop searches for
  // each entry instead of comparing by index.
  ASSERT_EQ(forward.book.size(), swapped.book.size());
  ASSERT_EQ(forward.conflicts.size(), swapped.conflicts.size());
  for (const pb::BookEntry& entry : forward.book) {
    EXPECT_NE(std::find(swapped.book.begin(), swapped.book.end(), entry), swapped.book.end())
        << entry.login << " lost when the sides swap";
  }
}

// In PasswordsChangedDifferentlyConflict, a:1 takes index 0, then their b:8 is put in at 1 and our
// b:7 right after it at 2, hence {kPasswords, 2, 1}. In TwoAddsTakingEachOthersTextsConflictOnce
// each login hits the other's password, so the pair (1, 0) is found twice, but the set in
// FindTakenLogins keeps it once. In the last row the first d is changed only by them (1 to 9) and
// the second only by us (2 to 5), so matching by occurrence gives d:9 and d:5 without a conflict.
const MergeCase kCases[] = {
    {"NothingChanged", {{"a", "1"}, {"b", "2"}}, {{"a", "1"}, {"b", "2"}}, {{"a", "1"}, {"b", "2"}},
     {{"a", "1"}, {"b", "2"}}, {}},
    {"OurPasswordChangeIsTaken", {{"a", "1"}, {"b", "2"}}, {{"a", "1"}, {"b", "9"}},
     {{"a", "1"}, {"b", "2"}}, {{"a", "1"}, {"b", "9"}}, {}},
    {"TheirPasswordChangeIsTaken", {{"a", "1"}, {"b", "2"}}, {{"a", "1"}, {"b", "2"}},
     {{"a", "8"}, {"b", "2"}}, {{"a", "8"}, {"b", "2"}}, {}},
    {"ChangesOfDifferentEntriesAreBothTaken", {{"a", "1"}, {"b", "2"}}, {{"a", "1"}, {"b", "9"}},
     {{"a", "8"}, {"b", "2"}}, {{"a", "8"}, {"b", "9"}}, {}},
    {"TheSameChangeOnBothSidesIsTakenOnce", {{"a", "1"}, {"b", "2"}}, {{"a", "1"}, {"b", "9"}},
     {{"a", "1"}, {"b", "9"}}, {{"a", "1"}, {"b", "9"}}, {}},
    {"AddsOfBothSidesAreAddedTheirsFirst", {{"a", "1"}}, {{"a", "1"}, {"o", "1"}, {"p", "2"}},
     {{"a", "1"}, {"t", "1"}, {"u", "2"}}, {{"a", "1"}, {"t", "1"}, {"u", "2"}, {"o", "1"}, {"p", "2"}},
     {}},
    {"TheSameAddOnBothSidesIsAddedOnce", {{"a", "1"}}, {{"a", "1"}, {"n", "5"}},
     {{"a", "1"}, {"n", "5"}}, {{"a", "1"}, {"n", "5"}}, {}},
    {"OurDeleteOfAnEntryTheyLeftIsTaken", {{"a", "1"}, {"b", "2"}, {"c", "3"}},
     {{"a", "1"}, {"c", "3"}}, {{"a", "1"}, {"b", "2"}, {"c", "3"}}, {{"a", "1"}, {"c", "3"}}, {}},
    {"TheirDeleteOfAnEntryWeLeftIsTaken", {{"a", "1"}, {"b", "2"}, {"c", "3"}},
     {{"a", "1"}, {"b", "2"}, {"c", "3"}}, {{"b", "2"}, {"c", "3"}}, {{"b", "2"}, {"c", "3"}}, {}},
    {"DeletesOnBothSidesAreTaken", {{"a", "1"}, {"b", "2"}, {"c", "3"}}, {{"b", "2"}, {"c", "3"}},
     {{"a", "1"}, {"b", "2"}}, {{"b", "2"}}, {}},
    {"AnEntryWeDeletedAndTheyChangedIsKeptChanged", {{"a", "1"}, {"b", "2"}}, {{"a", "1"}},
     {{"a", "1"}, {"b", "9"}}, {{"a", "1"}, {"b", "9"}}, {}},
    {"AnEntryTheyDeletedAndWeChangedIsKeptChangedAfterTheirs", {{"a", "1"}, {"b", "2"}, {"c", "3"}},
     {{"a", "1"}, {"b", "9"}, {"c", "3"}}, {{"a", "1"}, {"c", "3"}},
     {{"a", "1"}, {"c", "3"}, {"b", "9"}}, {}},
    {"AnEditOfALoginIsADeleteAndAnAdd", {{"a", "1"}, {"b", "2"}}, {{"a", "1"}, {"B", "2"}},
     {{"a", "1"}, {"b", "2"}, {"c", "3"}}, {{"a", "1"}, {"c", "3"}, {"B", "2"}}, {}},
    {"PasswordsChangedDifferentlyConflict", {{"a", "1"}, {"b", "2"}}, {{"a", "1"}, {"b", "7"}},
     {{"a", "1"}, {"b", "8"}}, {{"a", "1"}, {"b", "8"}, {"b", "7"}}, {{kPasswords, 2, 1}}},
    {"OneLoginAddedWithTwoPasswordsConflicts", {}, {{"n", "1"}}, {{"n", "2"}},
     {{"n", "2"}, {"n", "1"}}, {{kPasswords, 1, 0}}},
    {"OurAddedLoginEqualToTheirAddedPasswordConflicts", {{"a", "1"}}, {{"a", "1"}, {"bob", "2"}},
     {{"a", "1"}, {"x", "bob"}}, {{"a", "1"}, {"x", "bob"}, {"bob", "2"}}, {{kTaken, 2, 1}}},
    {"TheirAddedLoginEqualToOurChangedPasswordConflicts", {{"a", "1"}}, {{"a", "z"}},
     {{"a", "1"}, {"z", "5"}}, {{"a", "z"}, {"z", "5"}}, {{kTaken, 0, 1}}},
    {"TwoAddsTakingEachOthersTextsConflictOnce", {}, {{"p", "q"}}, {{"q", "p"}},
     {{"q", "p"}, {"p", "q"}}, {{kTaken, 1, 0}}},
    {"AnAddedLoginEqualToItsOwnPasswordIsNoConflict", {{"a", "a"}}, {{"a", "a"}, {"b", "b"}},
     {{"a", "a"}, {"c", "c"}}, {{"a", "a"}, {"c", "c"}, {"b", "b"}}, {}},
    {"AnAddedPasswordEqualToALoginIsNoConflict", {{"a", "1"}}, {{"a", "1"}, {"p", "a"}},
     {{"a", "1"}, {"r", "a"}}, {{"a", "1"}, {"r", "a"}, {"p", "a"}}, {}},
    {"AnAddedLoginEqualToATextBothSidesHoldIsNoConflict", {{"a", "1"}}, {{"a", "1"}, {"b", "a"}},
     {{"a", "1"}, {"b", "a"}}, {{"a", "1"}, {"b", "a"}}, {}},
    {"AllEmpty", {}, {}, {}, {}, {}},
    {"AnEmptyBaseTakesTheirsThenOurs", {}, {{"o", "1"}}, {{"t", "1"}}, {{"t", "1"}, {"o", "1"}}, {}},
    {"TheyEmptiedTheBook", {{"a", "1"}, {"b", "2"}}, {{"a", "1"}, {"b", "2"}}, {}, {}, {}},
    {"WeEmptiedTheBookWhileTheyAdded", {{"a", "1"}}, {}, {{"a", "1"}, {"t", "2"}}, {{"t", "2"}}, {}},
    {"AnEmptyPasswordIsATextLikeAnother", {{"a", ""}}, {{"a", ""}}, {{"a", "n"}}, {{"a", "n"}}, {}},
    {"ALoginHeldTwiceIsMatchedOccurrenceByOccurrence", {{"d", "1"}, {"d", "2"}},
     {{"d", "1"}, {"d", "5"}}, {{"d", "9"}, {"d", "2"}}, {{"d", "9"}, {"d", "5"}}, {}},
};

// The row's name becomes part of the test's name, so it must be unique within the table and hold
// only characters GoogleTest accepts there, which excludes spaces and hyphens.
INSTANTIATE_TEST_SUITE_P(Rules, MergeTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<MergeCase>& param) { return param.param.name; });

struct SettleCase {
  const char* name;
  BookEntries ours;
  BookEntries theirs;
  // One choice per conflict, in the sorted order of merge.conflicts.
  std::vector<MergeSide> kept;
  BookEntries book;
  // Listed in the order of the merged book, not in that of the conflicts.
  BookEntries taken;
};

class SettleTest : public testing::TestWithParam<SettleCase> {};

// The cases start from one base, {a:1} {b:2}.
TEST_P(SettleTest, KeepsTheChosenSideAndTakesOutTheOther) {
  const SettleCase& c = GetParam();
  // Not const, as SettleConflicts moves the entries out of this merge and clears its conflicts.
  pb::BookMerge merge = pb::MergeBooks({{"a", "1"}, {"b", "2"}}, c.ours, c.theirs);
  // Asserted so that a wrong row stops here, before SettleConflicts reaches its own TK_CHECK of
  // the same two sizes.
  ASSERT_EQ(merge.conflicts.size(), c.kept.size());
  const BookEntries taken = pb::SettleConflicts(merge, c.kept);
  EXPECT_EQ(merge.book, c.book);
  EXPECT_EQ(taken, c.taken);
  EXPECT_TRUE(merge.conflicts.empty());
}

// The last row merges to a, b, x:9, p:x, q:x at indexes 0 to 4, with the conflicts (ours 3, theirs
// 2) and (ours 4, theirs 2). Keeping theirs in the first marks 3 as lost, keeping ours in the
// second marks 2, so a, b and q:x stay. The entries taken out are x:9, then p:x.
const SettleCase kSettleCases[] = {
    {"NoConflict", {{"a", "1"}}, {{"a", "1"}, {"b", "2"}, {"c", "3"}}, {}, {{"a", "1"}, {"c", "3"}},
     {}},
    {"OurPasswordKept", {{"a", "7"}, {"b", "2"}}, {{"a", "8"}, {"b", "2"}}, {MergeSide::kOurs},
     {{"a", "7"}, {"b", "2"}}, {{"a", "8"}}},
    {"TheirPasswordKept", {{"a", "7"}, {"b", "2"}}, {{"a", "8"}, {"b", "2"}}, {MergeSide::kTheirs},
     {{"a", "8"}, {"b", "2"}}, {{"a", "7"}}},
    {"OurAddKeptOverTheirs", {{"a", "1"}, {"b", "2"}, {"x", "y"}},
     {{"a", "1"}, {"b", "2"}, {"y", "x"}}, {MergeSide::kOurs},
     {{"a", "1"}, {"b", "2"}, {"x", "y"}}, {{"y", "x"}}},
    // Their "x" takes the password of two of our adds: keeping it once and
    // giving it up once takes it out, so that no login is held twice.
    {"AnEntryThatLosesOnceGoes", {{"a", "1"}, {"b", "2"}, {"p", "x"}, {"q", "x"}},
     {{"a", "1"}, {"b", "2"}, {"x", "9"}}, {MergeSide::kTheirs, MergeSide::kOurs},
     {{"a", "1"}, {"b", "2"}, {"q", "x"}}, {{"x", "9"}, {"p", "x"}}},
};

INSTANTIATE_TEST_SUITE_P(Choices, SettleTest, testing::ValuesIn(kSettleCases),
                         [](const testing::TestParamInfo<SettleCase>& param) { return param.param.name; });

// A large book changed on both sides far apart: every change arrives, the
// rest stays in its order.
TEST(MergeBooks, ALargeBookKeepsItsOrderAndGetsBothSidesChanges) {
  // Every login starts with "login" and every password is a plain number, so no added login can
  // equal another entry's text and the merge must be free of conflicts.
  constexpr int kEntries = 20000;
  BookEntries base;
  for (int i = 0; i < kEntries; ++i) base.push_back({"login" + std::to_string(i), std::to_string(i)});
  BookEntries ours = base;
  BookEntries theirs = base;
  ours[10].password = "ours";
  ours.push_back({"added by us", "1"});
  // Moves each later entry of theirs down by one. Ours still holds login20 unchanged, so the merge
  // drops it and login21 stands at index 20.
  theirs.erase(theirs.begin() + 20);
  // After the erase this is the last entry of theirs, login19999 at index 19998.
  theirs[kEntries - 2].password = "theirs";
  const pb::BookMerge merge = pb::MergeBooks(base, ours, theirs);
  EXPECT_TRUE(merge.conflicts.empty());
  // One entry deleted by them and one added by us cancel out: 20000 - 1 + 1.
  ASSERT_EQ(merge.book.size(), static_cast<std::size_t>(kEntries));
  EXPECT_EQ(merge.book[10].password, "ours");
  EXPECT_EQ(merge.book[20].login, "login21");
  EXPECT_EQ(merge.book[kEntries - 2].password, "theirs");
  EXPECT_EQ(merge.book.back().login, "added by us");
}

}  // namespace
