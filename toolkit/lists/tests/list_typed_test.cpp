// The typed value families: which value each member touches, with the
// extremes that check sign and width, and positions that name no element.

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

}  // namespace
