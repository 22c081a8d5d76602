#pragma once
// Test time: a manual clock and a manual timer service installed for a scope, so that timers tick
// and clocks move only when the test says so.
//
//   TEST_F(SomeTest, ...)  with  class SomeTest : public TestSupport::ManualTimeTest {};
//       time.Advance(500);      // fires every interface-timer tick due within 500 ms, in order
//
// or, inside any test:  TestSupport::TestClock time;
#include <gtest/gtest.h>

#include "Toolkit/ManualTime.h"

namespace TestSupport {

using TestClock = Toolkit::ManualTime;

class ManualTimeTest : public ::testing::Test {
protected:
    TestClock time;
};

}  // namespace TestSupport
