// The reordering operations: the chain and current element after heads,
// inserts, moves, selections, backward walks and clearing.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/lists/list_chain.h"
#include "toolkit/lists/list_typed.h"

namespace {

using tktest::ChainFault;
using tktest::CurrentText;
using tktest::ListOf;
using tktest::TextsOf;
using Texts = std::vector<std::string>;

const tktest::ChainCase kReorderCases[] = {
    {"HeadKeepsCurrent", {"a", "b"}, 0, [](TkList* l) { ADDELEMENTHEAD_S(l, "x"); }, {"x", "a", "b"}, "b"},
    {"HeadOnEmpty", {}, 0, [](TkList* l) { ADDELEMENTHEAD_S(l, "x"); }, {"x"}, "x"},
    {"InsertMiddle", {"a", "b", "c"}, 1, [](TkList* l) { INSERTELEMENT_S(l, 2, "x"); }, {"a", "x", "b", "c"}, "x"},
    {"InsertLast", {"a", "b", "c"}, 1, [](TkList* l) { INSERTELEMENT_S(l, 3, "x"); }, {"a", "b", "x", "c"}, "x"},
    {"InsertFirst", {"a", "b", "c"}, 2, [](TkList* l) { INSERTELEMENT_S(l, 1, "x"); }, {"x", "a", "b", "c"}, "b"},
    {"InsertZero", {"a", "b", "c"}, 1, [](TkList* l) { INSERTELEMENT_S(l, 0, "x"); }, {"a", "b", "c", "x"}, "x"},
    {"InsertBeyond", {"a", "b", "c"}, 1, [](TkList* l) { INSERTELEMENT_S(l, 4, "x"); }, {"a", "b", "c", "x"}, "x"},
    {"InsertOnEmpty", {}, 0, [](TkList* l) { INSERTELEMENT_S(l, 5, "x"); }, {"x"}, "x"},
    {"MoveFirstToLast", {"a", "b", "c", "d"}, 2, [](TkList* l) { MOVEELEMENT(l, 1, 4); }, {"b", "c", "d", "a"}, "a"},
    {"MoveLastToFirst", {"a", "b", "c", "d"}, 2, [](TkList* l) { MOVEELEMENT(l, 4, 1); }, {"d", "a", "b", "c"}, "d"},
    {"Move2To4", {"a", "b", "c", "d", "e"}, 0, [](TkList* l) { MOVEELEMENT(l, 2, 4); }, {"a", "c", "d", "b", "e"}, "b"},
    {"Move4To2", {"a", "b", "c", "d", "e"}, 0, [](TkList* l) { MOVEELEMENT(l, 4, 2); }, {"a", "d", "b", "c", "e"}, "d"},
    {"Move3To1", {"a", "b", "c", "d", "e"}, 0, [](TkList* l) { MOVEELEMENT(l, 3, 1); }, {"c", "a", "b", "d", "e"}, "c"},
    {"Move2To5", {"a", "b", "c", "d", "e"}, 0, [](TkList* l) { MOVEELEMENT(l, 2, 5); }, {"a", "c", "d", "e", "b"}, "b"},
    {"MoveNeighbours", {"a", "b", "c"}, 0, [](TkList* l) { MOVEELEMENT(l, 1, 2); }, {"b", "a", "c"}, "a"},
    {"MoveSame3",
     {"a", "b", "c", "d", "e"},
     2,
     [](TkList* l) { MOVEELEMENT(l, 3, 3); },
     {"a", "b", "c", "d", "e"},
     "b"},
    {"MoveSame1",
     {"a", "b", "c", "d", "e"},
     2,
     [](TkList* l) { MOVEELEMENT(l, 1, 1); },
     {"a", "b", "c", "d", "e"},
     "b"},
    {"MoveSameLast",
     {"a", "b", "c", "d", "e"},
     2,
     [](TkList* l) { MOVEELEMENT(l, 5, 5); },
     {"a", "b", "c", "d", "e"},
     "b"},
    {"MoveOnlyElement", {"a"}, 0, [](TkList* l) { MOVEELEMENT(l, 1, 1); }, {"a"}, "a"},
    {"MoveFromUnknown", {"a", "b", "c"}, 2, [](TkList* l) { MOVEELEMENT(l, 0, 2); }, {"a", "b", "c"}, "b"},
    {"MoveToUnknown", {"a", "b", "c"}, 2, [](TkList* l) { MOVEELEMENT(l, 1, 4); }, {"a", "b", "c"}, "b"},
    {"MoveOnEmpty", {}, 0, [](TkList* l) { MOVEELEMENT(l, 1, 1); }, {}, "(none)"},
    {"SelectZero", {"a", "b", "c"}, 2, [](TkList* l) { SELECTELEMENT(l, 0); }, {"a", "b", "c"}, "b"},
    {"SelectBeyond", {"a", "b", "c"}, 2, [](TkList* l) { SELECTELEMENT(l, INT_MAX); }, {"a", "b", "c"}, "b"},
    {"Select", {"a", "b", "c"}, 2, [](TkList* l) { SELECTELEMENT(l, 3); }, {"a", "b", "c"}, "c"},
    {"PrevOnFirst", {"a", "b"}, 1, [](TkList* l) { PREVELEMENT(l); }, {"a", "b"}, "(none)"},
    {"LastOnEmpty", {}, 0, [](TkList* l) { LASTELEMENT(l); }, {}, "(none)"},
    {"Clear", {"a", "b", "c"}, 2, [](TkList* l) { CLEARLIST(l); }, {}, "(none)"},
};

class ListReorder : public testing::TestWithParam<tktest::ChainCase> {};

TEST_P(ListReorder, LeavesChainAndCurrentElement) { tktest::ExpectCase(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Cases, ListReorder, testing::ValuesIn(kReorderCases), tktest::CaseName{});

TEST(ListReorder, SelectAndLastReturnTheElementTheyMakeCurrent) {
  auto list = ListOf({"a", "b", "c"});
  EXPECT_EQ(SELECTELEMENT(list.get(), 2), list->first->next);
  EXPECT_EQ(SELECTELEMENT(list.get(), 0), nullptr);
  EXPECT_EQ(LASTELEMENT(list.get()), list->last);
  EXPECT_EQ(list->current, list->last);
}

TEST(ListReorder, LastThenPrevWalksBackwards) {
  auto list = ListOf({"a", "b", "c"});
  Texts seen;
  for (TkElement* e = LASTELEMENT(list.get()); e != nullptr; e = PREVELEMENT(list.get())) seen.push_back(e->text);
  EXPECT_EQ(seen, (Texts{"c", "b", "a"}));
  EXPECT_EQ(list->current, nullptr) << "stepping back past the first element leaves no current element";
  EXPECT_EQ(PREVELEMENT(list.get()), nullptr) << "with no current element PREVELEMENT stays at null";
}

TEST(ListReorder, ClearedListIsEmptyAndUsable) {
  auto list = ListOf({"a", "b", "c"});
  CLEARLIST(list.get());
  EXPECT_EQ(SIZELIST(list.get()), 0);
  EXPECT_EQ(FIRSTELEMENT(list.get()), nullptr);
  EXPECT_EQ(LASTELEMENT(list.get()), nullptr);
  ADDELEMENT_S(list.get(), "d");
  EXPECT_EQ(list->first->position, 1);
  EXPECT_EQ(list->first, list->last);
  EXPECT_EQ(ChainFault(*list), "");
}

TEST(ListReorder, DeleteListIgnoresNull) { DELETELIST(nullptr); }

}  // namespace
