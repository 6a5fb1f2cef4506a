// The search: which row a query selects, through the headless core and
// through the search field and the login list.

#include "app/book/search.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>

#include "app/book/book_gadgets.h"
#include "app/book/record_book.h"
#include "app/book/tests/book_fixture.h"
#include "toolkit/lists/list_reorder.h"
#include "toolkit/lists/list_typed.h"
#include "toolkit/windows/gadgets.h"

namespace pbtest {
namespace {

const Entries kBook = {
    {"Alice", "Kiwi42"},
    {"bob.SMITH.kiwi", "kiwi-and-melon"},
    {"\xC4rger", "x"},  // "Ärger" in the ANSI code page
};

struct SearchCase {
  const char* name;
  const char* query;
  std::optional<int32_t> row;  // nothing: the selection stays
};

void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

const SearchCase kSearchCases[] = {
    {"EmptyQueryClears", "", -1},
    {"SecondLoginAnyCase", "Smith", 1},
    {"SecondLoginUpperQuery", "BOB", 1},
    {"OnlyInFirstPassword", "42", 0},
    // The first entry's password and the second's login both hold it; the
    // first in position order wins.
    {"FirstInPositionOrder", "KIWI", 0},
    {"OnlyInSecondPassword", "MELON", 1},
    {"InnerSubstring", "and-mel", 1},
    {"HighBytesLowered", "\xE4rg", 2},  // "ärg" finds "Ärger"
    {"NotFound", "carol", std::nullopt},
    {"LongerThanEveryElement", "kiwi-and-melon-and-more", std::nullopt},
};

class SearchRowTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(SearchRowTest, GivesTheFirstMatchingRow) {
  const SearchCase& c = GetParam();
  TkList* book = NEWLIST();
  Fill(book, kBook);
  EXPECT_EQ(SearchRow(book, c.query), c.row) << "query \"" << c.query << "\"";
  EXPECT_EQ(EntriesOf(book), kBook) << "the search lowers copies only";
  DELETELIST(book);
}

INSTANTIATE_TEST_SUITE_P(Queries, SearchRowTest, ::testing::ValuesIn(kSearchCases), CaseName());

TEST(SearchCoreTest, EmptyQueryClearsEvenAnEmptyBook) {
  TkList* book = NEWLIST();
  EXPECT_EQ(SearchRow(book, ""), -1);
  EXPECT_EQ(SearchRow(book, nullptr), -1);
  EXPECT_EQ(SearchRow(book, "a"), std::nullopt);
  DELETELIST(book);
}

// The query is lowered once for a whole search; that equals lowering it
// again before every element as long as lowering twice changes nothing.
TEST(SearchCoreTest, LoweringTwiceChangesNothing) {
  for (int byte = 1; byte < 256; ++byte) {
    char once[2] = {static_cast<char>(byte), 0};
    CharLowerA(once);
    char twice[2] = {once[0], 0};
    CharLowerA(twice);
    EXPECT_EQ(once[0], twice[0]) << "byte " << byte;
  }
}

TEST(SearchCoreTest, StaysFastAtOneHundredThousandEntries) {
  constexpr int kEntries = 100000;
  TkList* book = NEWLIST();
  for (int i = 0; i < kEntries; ++i) {
    const std::string number = std::to_string(i);
    ADDELEMENT_S(book, ("user" + number).c_str());
    ADDELEMENT_S(book, ("pass" + number).c_str());
  }
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(SearchRow(book, "PASS99999"), kEntries - 1) << "the last password";
  EXPECT_EQ(SearchRow(book, "nowhere"), std::nullopt);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  // One walk takes well under a second; one walk per position would take
  // hours.
  EXPECT_LT(elapsed, std::chrono::seconds(5))
      << std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() << " ms";
  DELETELIST(book);
}

// SearchLogins reads the search field and selects in the login list.
class SearchLoginsTest : public BookTest {
 protected:
  void SetUp() override {
    BookTest::SetUp();
    ASSERT_NE(StringGadget(pb::kSearchFieldGadget, 0, 240, 200, 20, "", 0, 0), nullptr);
    Preload(kBook);
  }
  void Search(const char* query) {
    SetGadgetText(pb::kSearchFieldGadget, query);
    SearchLogins();
  }
};

TEST_F(SearchLoginsTest, SelectsTheMatchingRow) {
  Search("smith");
  EXPECT_EQ(Selected(), 1);
  Search("kiwi");
  EXPECT_EQ(Selected(), 0);
}

TEST_F(SearchLoginsTest, NoMatchKeepsTheSelection) {
  Search("smith");
  Search("nobody");
  EXPECT_EQ(Selected(), 1);
}

TEST_F(SearchLoginsTest, EmptyFieldClearsTheSelection) {
  Search("smith");
  Search("");
  EXPECT_EQ(Selected(), -1);
  EXPECT_EQ(tk::TakeString(GetGadgetText(pb::kSearchFieldGadget, 1)), "")
      << "the field keeps its text";
}

TEST_F(SearchLoginsTest, FieldKeepsItsCase) {
  Search("SMITH");
  EXPECT_EQ(Selected(), 1);
  EXPECT_EQ(tk::TakeString(GetGadgetText(pb::kSearchFieldGadget, 1)), "SMITH");
}

}  // namespace
}  // namespace pbtest
