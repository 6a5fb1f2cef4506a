// The search: which row a query selects.  The search field's own search
// is app/ui/tests/book_view_test.cpp's.

#include "app/book/search.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/book/tests/book_fixture.h"
#include "toolkit/lists/list_reorder.h"
#include "toolkit/lists/list_typed.h"

namespace tktest {
namespace {

// Steps the search takes from one element to the next, counted by the
// linker's wrap of NEXTELEMENT (see this test's CMakeLists.txt).
int g_steps = 0;

}  // namespace
}  // namespace tktest

extern "C" TkElement* TK_CALL __real_NEXTELEMENT(TkList* list);
extern "C" TkElement* TK_CALL __wrap_NEXTELEMENT(TkList* list) {
  ++tktest::g_steps;
  return __real_NEXTELEMENT(list);
}

namespace tktest {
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
  EXPECT_EQ(pb::SearchRow(book, c.query), c.row) << "query \"" << c.query << "\"";
  EXPECT_EQ(EntriesOf(book), kBook) << "the search lowers copies only";
  DELETELIST(book);
}

INSTANTIATE_TEST_SUITE_P(Queries, SearchRowTest, ::testing::ValuesIn(kSearchCases), CaseName());

TEST(SearchCoreTest, EmptyQueryClearsEvenAnEmptyBook) {
  TkList* book = NEWLIST();
  EXPECT_EQ(pb::SearchRow(book, ""), -1);
  EXPECT_EQ(pb::SearchRow(book, nullptr), -1);
  EXPECT_EQ(pb::SearchRow(book, "a"), std::nullopt);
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

// What CharLowerA makes of a copy of the text.
std::string CharLowerCopy(std::string text) {
  CharLowerA(text.data());
  return text;
}

std::string Lowered(std::string_view text) {
  std::string lowered;
  pb::LowerForSearch(text, lowered);
  return lowered;
}

// Every non-zero byte value, alone and among other characters, lowers to
// what CharLowerA gives for the whole text.
TEST(SearchLoweringTest, EveryByteLowersAsCharLowerA) {
  std::string ascending;
  std::string descending;
  for (int byte = 1; byte < 256; ++byte) {
    const std::string alone(1, static_cast<char>(byte));
    EXPECT_EQ(Lowered(alone), CharLowerCopy(alone)) << "byte " << byte << " alone";
    const std::string inside = "Ab" + alone + "Cd";
    EXPECT_EQ(Lowered(inside), CharLowerCopy(inside)) << "byte " << byte << " inside a text";
    ascending += alone;
    descending.insert(0, alone);
  }
  EXPECT_EQ(Lowered(ascending), CharLowerCopy(ascending)) << "bytes 1-255 in one text";
  EXPECT_EQ(Lowered(descending), CharLowerCopy(descending)) << "bytes 255-1 in one text";
}

TEST(SearchLoweringTest, ReusedBufferHoldsOnlyTheNewText) {
  std::string lowered;
  pb::LowerForSearch("A LONGER TEXT FIRST", lowered);
  pb::LowerForSearch("Short", lowered);
  EXPECT_EQ(lowered, "short");
  pb::LowerForSearch("", lowered);
  EXPECT_EQ(lowered, "");
}

// For every pair of byte values: an entry with byte e inside its login is
// found by the query byte q, alone or followed by a letter of the login,
// exactly when CharLowerA's copies of an element and of the query match.
TEST(SearchCoreTest, FindsEveryByteExactlyWhenCharLowerACopiesMatch) {
  std::vector<std::string> queries;
  for (int q = 1; q < 256; ++q) {
    queries.emplace_back(1, static_cast<char>(q));
    queries.push_back(queries.back() + "Z");
  }
  std::vector<std::string> wanted;
  for (const std::string& query : queries) wanted.push_back(CharLowerCopy(query));
  for (int e = 1; e < 256; ++e) {
    const Entry entry = {"a" + std::string(1, static_cast<char>(e)) + "Z", "p"};
    TkList* book = NEWLIST();
    Fill(book, {entry});
    const std::string login = CharLowerCopy(entry.first);
    const std::string password = CharLowerCopy(entry.second);
    for (size_t i = 0; i < queries.size(); ++i) {
      const bool found = login.find(wanted[i]) != std::string::npos || password.find(wanted[i]) != std::string::npos;
      EXPECT_EQ(pb::SearchRow(book, queries[i].c_str()), found ? std::optional<int32_t>(0) : std::nullopt)
          << "entry byte " << e << ", query byte " << static_cast<int>(static_cast<unsigned char>(queries[i][0]))
          << (queries[i].size() > 1 ? " followed by Z" : " alone");
    }
    DELETELIST(book);
  }
}

// The search walks the book once: it steps from element to element and
// stops at the first that holds the query, so each element is visited at
// most once (a lookup by position for each element would visit about n*n/2).
TEST(SearchCoreTest, WalksOneHundredThousandEntriesOnce) {
  constexpr int kEntries = 100000;
  TkList* book = NEWLIST();
  for (int i = 0; i < kEntries; ++i) {
    const std::string number = std::to_string(i);
    ADDELEMENT_S(book, ("user" + number).c_str());
    ADDELEMENT_S(book, ("pass" + number).c_str());
  }
  g_steps = 0;
  EXPECT_EQ(pb::SearchRow(book, "PASS99999"), kEntries - 1) << "the last password";
  EXPECT_EQ(g_steps, 2 * kEntries - 1) << "steps to the last element";
  g_steps = 0;
  EXPECT_EQ(pb::SearchRow(book, "nowhere"), std::nullopt);
  EXPECT_EQ(g_steps, 2 * kEntries) << "steps through the whole book and past its end";
  g_steps = 0;
  EXPECT_EQ(pb::SearchRow(book, "USER0"), 0);
  EXPECT_EQ(g_steps, 0) << "the first element holds the query";
  DELETELIST(book);
}

}  // namespace
}  // namespace tktest
