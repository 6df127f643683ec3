#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/PseudoRandom.h"

namespace tovrel {

TEST(ClockTest, CountsSecondsSince1970) {
    // 2020-01-01 and 2200-01-01: a clock in milliseconds or a broken conversion falls outside.
    int64_t now = CurrentTimeSeconds();
    EXPECT_GT(now, 1577836800);
    EXPECT_LT(now, 7258118400);
}

TEST(PseudoRandomTest, StaysInRangeAndVaries) {
    int first = PseudoRandom();
    bool varied = false;
    for (int i = 0; i < 100; ++i) {
        int next = PseudoRandom();
        EXPECT_GE(next, 0);
        EXPECT_LE(next, RAND_MAX);
        varied = varied || next != first;
    }
    EXPECT_TRUE(varied);
}

}  // namespace tovrel
