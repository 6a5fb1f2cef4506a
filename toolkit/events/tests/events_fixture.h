#pragma once
// Every event test starts from a quiet thread: nothing queued, nothing on
// the event stack, no callbacks and the default page step.

#include <gtest/gtest.h>

#include "toolkit/events/callbacks.h"
#include "toolkit/events/event_stack.h"
#include "toolkit/testing/pump.h"

class EventTest : public ::testing::Test {
 protected:
  void SetUp() override { Quiet(); }
  void TearDown() override { Quiet(); }

 private:
  static void Quiet() {
    FREECALLBACK(0);
    FREECALLBACK(1);
    SETPAGESTEPSCROLLBAR(10);
    tktest::Settle();
  }
};
