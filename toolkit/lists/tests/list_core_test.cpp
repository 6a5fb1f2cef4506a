// The string list core: appending, walking, reading by position, counting
// and deleting, with the current element checked after each step.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/lists/list_chain.h"
#include "toolkit/lists/list_typed.h"

namespace {

using tktest::ChainFault;
using tktest::CurrentText;
using tktest::ListOf;
using tktest::TextsOf;
using Texts = std::vector<std::string>;

std::string CurrentString(TkList* list) { return tk::TakeString(GETLIST_S(list)); }

TEST(ListCore, NewListIsEmpty) {
  tktest::ListPtr list{NEWLIST()};
  EXPECT_EQ(SIZELIST(list.get()), 0);
  EXPECT_EQ(FIRSTELEMENT(list.get()), nullptr);
  EXPECT_EQ(list->current, nullptr) << "an empty list has no current element";
  EXPECT_EQ(list->last, nullptr);
}

TEST(ListCore, AppendNumbersFromOneAndMakesNewElementCurrent) {
  auto list = ListOf({"a", "b", "c"});
  ASSERT_EQ(ChainFault(*list), "");
  EXPECT_EQ(TextsOf(*list), (Texts{"a", "b", "c"}));
  EXPECT_EQ(list->last->position, 3);
  EXPECT_EQ(CurrentString(list.get()), "c") << "the newest element is current without any walk";
}

TEST(ListCore, WalkVisitsEveryElementThenLeavesNoneCurrent) {
  auto list = ListOf({"a", "b", "c"});
  TkElement* first = FIRSTELEMENT(list.get());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, list->first);
  EXPECT_EQ(NEXTELEMENT(list.get())->position, 2);
  EXPECT_EQ(NEXTELEMENT(list.get())->position, 3);
  EXPECT_EQ(NEXTELEMENT(list.get()), nullptr) << "stepping past the last element yields null";
  EXPECT_EQ(list->current, nullptr);
  EXPECT_EQ(NEXTELEMENT(list.get()), nullptr) << "with no current element NEXTELEMENT stays at null";
  EXPECT_EQ(TextsOf(*list), (Texts{"a", "b", "c"}));
}

TEST(ListCore, SizeMakesFirstElementCurrent) {
  auto list = ListOf({"a", "b", "c"});
  EXPECT_EQ(SIZELIST(list.get()), 3);
  EXPECT_EQ(CurrentString(list.get()), "a");
}

TEST(ListCore, ReadByPositionMovesCurrentThere) {
  auto list = ListOf({"a", "b", "c"});
  EXPECT_EQ(tk::TakeString(GETVALUEELEMENT_S(list.get(), 2)), "b");
  ASSERT_NE(NEXTELEMENT(list.get()), nullptr);
  EXPECT_EQ(CurrentString(list.get()), "c") << "NEXTELEMENT must move on from the element read by position";
}

TEST(ListCore, ReadAtUnknownPositionGivesEmptyAndKeepsCurrent) {
  auto list = ListOf({"a", "b"});
  for (int32_t position : {0, -1, 3, INT_MIN, INT_MAX}) {
    EXPECT_EQ(tk::TakeString(GETVALUEELEMENT_S(list.get(), position)), "") << "position " << position;
    EXPECT_EQ(CurrentText(*list), "b") << "position " << position;
  }
}

TEST(ListCore, NoCurrentElementReadsEmptyAndWritesNothing) {
  auto list = ListOf({"a", "b"});
  FIRSTELEMENT(list.get());
  NEXTELEMENT(list.get());
  ASSERT_EQ(NEXTELEMENT(list.get()), nullptr);
  EXPECT_EQ(CurrentString(list.get()), "");
  SETLIST_S(list.get(), "x");
  EXPECT_EQ(TextsOf(*list), (Texts{"a", "b"}));
  EXPECT_EQ(list->current, nullptr);
}

TEST(ListCore, TextsAreStoredUpToFirstZeroByteAndNullIsEmpty) {
  tktest::ListPtr list{NEWLIST()};
  const char high[] = "\x80\xA9\xFF\x7F";
  const char withZero[] = "ab\0cd";
  ADDELEMENT_S(list.get(), nullptr);
  ADDELEMENT_S(list.get(), "");
  ADDELEMENT_S(list.get(), high);
  ADDELEMENT_S(list.get(), withZero);
  EXPECT_EQ(TextsOf(*list), (Texts{"", "", high, "ab"}));
  EXPECT_EQ(tk::TakeString(GETVALUEELEMENT_S(list.get(), 3)), high) << "bytes 0x80-0xFF must come back unchanged";
  SETLIST_S(list.get(), "replaced");
  EXPECT_EQ(TextsOf(*list)[2], "replaced") << "SETLIST_S writes the current element";
  SETLIST_S(list.get(), "");
  EXPECT_EQ(TextsOf(*list)[2], "");
  SETLIST_S(list.get(), nullptr);
  EXPECT_EQ(CurrentString(list.get()), "");
}

TEST(ListCore, ReturnedStringIsACopy) {
  auto list = ListOf({"abc"});
  TkString copy = GETLIST_S(list.get());
  SETLIST_S(list.get(), "zz");
  EXPECT_EQ(STRINGLENGTH(copy), 3);
  EXPECT_STREQ(copy, "abc");
  FREESTRING(copy);
}

TEST(ListCore, StringValueOfReadsEachWalkedElementInPlace) {
  const Texts texts = {"login", "", "\x80\xFFhigh", "pass word"};
  auto list = ListOf(texts);
  Texts seen;
  for (TkElement* element = FIRSTELEMENT(list.get()); element != nullptr; element = NEXTELEMENT(list.get())) {
    const std::string_view value = tk::StringValueOf(element);
    EXPECT_EQ(static_cast<const void*>(value.data()), static_cast<const void*>(element->text.data()))
        << "element " << element->position << " must be read without a copy";
    EXPECT_EQ(CurrentText(*list), std::string(value)) << "reading must not move the current element";
    seen.emplace_back(value);
  }
  EXPECT_EQ(seen, texts);
  EXPECT_EQ(tk::StringValueOf(nullptr), "") << "no element reads as empty";
  EXPECT_EQ(TextsOf(*list), texts) << "reading changes no value";
}

// Deleting by position: the neighbour that stays current is chosen by the
// positions before the deletion, also when nothing is deleted.
const tktest::ChainCase kDeleteCases[] = {
    {"Middle", {"a", "b", "c", "d"}, 0, [](TkList* l) { DELETEELEMENT(l, 2); }, {"a", "c", "d"}, "a"},
    {"FirstTwice",
     {"a", "b", "c", "d"},
     0,
     [](TkList* l) {
       DELETEELEMENT(l, 1);
       DELETEELEMENT(l, 1);
     },
     {"c", "d"},
     "c"},
    {"ThirdTwice",
     {"a", "b", "c", "d"},
     0,
     [](TkList* l) {
       DELETEELEMENT(l, 3);
       DELETEELEMENT(l, 3);
     },
     {"a", "b"},
     "b"},
    {"Last", {"a", "b", "c", "d"}, 0, [](TkList* l) { DELETEELEMENT(l, 4); }, {"a", "b", "c"}, "c"},
    {"OnlyElement", {"a"}, 0, [](TkList* l) { DELETEELEMENT(l, 1); }, {}, "(none)"},
    {"EmptyList", {}, 0, [](TkList* l) { DELETEELEMENT(l, 1); }, {}, "(none)"},
    {"PositionZero", {"a", "b", "c", "d"}, 0, [](TkList* l) { DELETEELEMENT(l, 0); }, {"a", "b", "c", "d"}, "(none)"},
    {"Negative", {"a", "b", "c", "d"}, 0, [](TkList* l) { DELETEELEMENT(l, -3); }, {"a", "b", "c", "d"}, "(none)"},
    // INT_MIN once overflowed the "position - 1" of the neighbour rule.
    {"Smallest", {"a", "b"}, 0, [](TkList* l) { DELETEELEMENT(l, INT_MIN); }, {"a", "b"}, "(none)"},
    {"OneBeyondEnd", {"a", "b", "c", "d"}, 1, [](TkList* l) { DELETEELEMENT(l, 5); }, {"a", "b", "c", "d"}, "d"},
    {"TwoBeyondEnd", {"a", "b", "c", "d"}, 0, [](TkList* l) { DELETEELEMENT(l, 6); }, {"a", "b", "c", "d"}, "(none)"},
    {"LoginAndPassword",
     {"l1", "p1", "l2", "p2", "l3", "p3"},
     0,
     [](TkList* l) {
       DELETEELEMENT(l, 3);
       DELETEELEMENT(l, 3);
     },
     {"l1", "p1", "l3", "p3"},
     "p1"},
};

class ListDelete : public testing::TestWithParam<tktest::ChainCase> {};

TEST_P(ListDelete, LeavesChainAndCurrentElement) { tktest::ExpectCase(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Cases, ListDelete, testing::ValuesIn(kDeleteCases), tktest::CaseName{});

TEST(ListCore, AddAfterDeletingOnlyElementStartsAtOne) {
  auto list = ListOf({"a"});
  DELETEELEMENT(list.get(), 1);
  ADDELEMENT_S(list.get(), "b");
  ASSERT_NE(list->first, nullptr);
  EXPECT_EQ(list->first->position, 1);
  EXPECT_EQ(list->first, list->last);
  EXPECT_EQ(list->current, list->first);
}

}  // namespace
