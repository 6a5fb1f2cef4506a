// The typed value families and the reordering operations: which value each
// member touches, and the chain and current element after heads, inserts,
// moves, selections, backward walks and clearing.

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

using tktest::Values;

// All six values of the current element, read through the GETLIST_ family.
Values CurrentValues(TkList* list) {
  return {tk::TakeString(GETLIST_S(list)),
          GETLIST_SH(list),
          static_cast<int8_t>(GETLIST_B(list)),
          GETLIST_IN(list),
          GETLIST_L(list),
          GETLIST_D(list)};
}

struct TypedCase {
  const char* name;
  void (*act)(TkList*);  // runs on a list "a", "b" with "b" current
  int32_t position;      // of the element it must have written
  Values expected;       // that element's values afterwards
};

// Each member touches its own value only; extremes check sign and width.
const TypedCase kTypedCases[] = {
    {"AddD", [](TkList* l) { ADDELEMENT_D(l, 2.5); }, 3, {"", 0, 0, 0, 0, 2.5}},
    {"AddS", [](TkList* l) { ADDELEMENT_S(l, "\xFFz"); }, 3, {"\xFFz", 0, 0, 0, 0, 0.0}},
    {"AddSH", [](TkList* l) { ADDELEMENT_SH(l, INT16_MIN); }, 3, {"", INT16_MIN, 0, 0, 0, 0.0}},
    {"AddB", [](TkList* l) { ADDELEMENT_B(l, INT8_MIN); }, 3, {"", 0, INT8_MIN, 0, 0, 0.0}},
    {"AddIN", [](TkList* l) { ADDELEMENT_IN(l, INT32_MIN); }, 3, {"", 0, 0, INT32_MIN, 0, 0.0}},
    {"AddL", [](TkList* l) { ADDELEMENT_L(l, INT64_MIN); }, 3, {"", 0, 0, 0, INT64_MIN, 0.0}},
    {"HeadB", [](TkList* l) { ADDELEMENTHEAD_B(l, -1); }, 1, {"", 0, -1, 0, 0, 0.0}},
    {"AddBLowBitsOnly", [](TkList* l) { ADDELEMENT_B(l, 0x17F); }, 3, {"", 0, INT8_MAX, 0, 0, 0.0}},
    {"InsertBLowBitsOnly", [](TkList* l) { INSERTELEMENT_B(l, 2, -129); }, 2, {"", 0, INT8_MAX, 0, 0, 0.0}},
    {"SetBLowBitsOnly", [](TkList* l) { SETLIST_B(l, 0x280); }, 2, {"b", 0, INT8_MIN, 0, 0, 0.0}},
    {"HeadL", [](TkList* l) { ADDELEMENTHEAD_L(l, INT64_MAX); }, 1, {"", 0, 0, 0, INT64_MAX, 0.0}},
    {"InsertSH", [](TkList* l) { INSERTELEMENT_SH(l, 2, INT16_MAX); }, 2, {"", INT16_MAX, 0, 0, 0, 0.0}},
    {"InsertD", [](TkList* l) { INSERTELEMENT_D(l, 2, -0.0); }, 2, {"", 0, 0, 0, 0, -0.0}},
    {"SetIN", [](TkList* l) { SETLIST_IN(l, 7); }, 2, {"b", 0, 0, 7, 0, 0.0}},
    {"SetS", [](TkList* l) { SETLIST_S(l, nullptr); }, 2, {"", 0, 0, 0, 0, 0.0}},
    {"SetValueB", [](TkList* l) { SETVALUEELEMENT_B(l, 1, INT8_MAX); }, 1, {"a", 0, INT8_MAX, 0, 0, 0.0}},
    {"SetValueD", [](TkList* l) { SETVALUEELEMENT_D(l, 1, 1e300); }, 1, {"a", 0, 0, 0, 0, 1e300}},
    {"SetValueS", [](TkList* l) { SETVALUEELEMENT_S(l, 1, "new"); }, 1, {"new", 0, 0, 0, 0, 0.0}},
};

class ListTyped : public testing::TestWithParam<TypedCase> {};

TEST_P(ListTyped, WritesOneValueOfOneElement) {
  const TypedCase& c = GetParam();
  auto list = ListOf({"a", "b"});
  c.act(list.get());
  ASSERT_EQ(ChainFault(*list), "");
  ASSERT_NE(SELECTELEMENT(list.get(), c.position), nullptr);
  EXPECT_EQ(CurrentValues(list.get()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ListTyped, testing::ValuesIn(kTypedCases), tktest::CaseName{});

TEST(ListTyped, EightBitResultsAreWholeSignExtendedInts) {
  auto list = ListOf({"a"});
  SETLIST_B(list.get(), 0xFF);
  const int current = GETLIST_B(list.get());
  EXPECT_EQ(current, -1) << "GETLIST_B gives the stored byte sign-extended to an int";
  SETVALUEELEMENT_B(list.get(), 1, 0x80);
  const int atPosition = GETVALUEELEMENT_B(list.get(), 1);
  EXPECT_EQ(atPosition, -128) << "GETVALUEELEMENT_B gives the stored byte sign-extended to an int";
}

TEST(ListTyped, ValueByPositionRoundTripsAndMovesCurrent) {
  auto list = ListOf({"a", "b", "c"});
  constexpr int64_t bits = static_cast<int64_t>(0x8123456789ABCDEFULL);
  SETVALUEELEMENT_L(list.get(), 2, bits);
  EXPECT_EQ(CurrentText(*list), "b") << "SETVALUEELEMENT_L makes its element current";
  FIRSTELEMENT(list.get());
  EXPECT_EQ(GETVALUEELEMENT_L(list.get(), 2), bits);
  EXPECT_EQ(CurrentText(*list), "b") << "GETVALUEELEMENT_L makes its element current";
}

TEST(ListTyped, UnknownPositionOrNoCurrentChangesNothing) {
  auto list = ListOf({"a", "b"});
  SETVALUEELEMENT_IN(list.get(), 3, 5);
  SETVALUEELEMENT_D(list.get(), 0, 5.0);
  EXPECT_EQ(GETVALUEELEMENT_IN(list.get(), -1), 0);
  EXPECT_EQ(GETVALUEELEMENT_D(list.get(), 3), 0.0);
  EXPECT_EQ(CurrentText(*list), "b") << "a position that names no element leaves current alone";
  ASSERT_EQ(PREVELEMENT(list.get()), list->first);
  ASSERT_EQ(PREVELEMENT(list.get()), nullptr);
  SETLIST_SH(list.get(), 9);
  EXPECT_EQ(GETLIST_SH(list.get()), 0);
  for (const TkElement* element : tktest::ChainOf(*list)) {
    EXPECT_EQ(element->int32, 0);
    EXPECT_EQ(element->real, 0.0);
    EXPECT_EQ(element->int16, 0);
  }
}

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
