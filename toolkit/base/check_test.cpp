#include "toolkit/base/check.h"

#include <gtest/gtest.h>

namespace {

int g_evaluations = 0;

bool Counted(bool value) {
  ++g_evaluations;
  return value;
}

TEST(Check, AHoldingConditionGoesOnAndIsEvaluatedOnce) {
  g_evaluations = 0;
  TK_CHECK(Counted(true));
  EXPECT_EQ(g_evaluations, 1);
}

TEST(CheckDeathTest, AFailingConditionStopsWithFileLineAndCondition) {
  EXPECT_EXIT(TK_CHECK(Counted(1 + 1 == 3)), ::testing::ExitedWithCode(3),
              "check_test.cpp:.*check failed: Counted");
}

}  // namespace
