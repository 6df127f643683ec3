/*
 * Runs small programs through RunSystemProgram and checks its optional answer: the exit status of
 * a program that ended by itself, or nothing when it was refused, not found or stopped at its
 * limit.
 */
#include <gtest/gtest.h>

#include "platform/SystemProgram.h"

namespace tovrel {
namespace {

using namespace std::chrono_literals;

TEST(SystemProgramTest, AnswersTheExitStatusOrNothing) {
    EXPECT_EQ(RunSystemProgram("true", {}, 10s), 0);
    EXPECT_EQ(RunSystemProgram("sh", {"-c", "exit 3"}, 10s), 3);
    EXPECT_EQ(RunSystemProgram("tovrel-no-such-program", {}, 10s), std::nullopt);
    // Only the system's program folders are searched: a path is refused.
    EXPECT_EQ(RunSystemProgram("/usr/bin/true", {}, 10s), std::nullopt);
    EXPECT_EQ(RunSystemProgram("./true", {}, 10s), std::nullopt);
}

TEST(SystemProgramTest, AProgramPastItsLimitIsKilled) {
    EXPECT_EQ(RunSystemProgram("sleep", {"30"}, 100ms), std::nullopt);
}

TEST(SystemProgramTest, ArgumentsReachTheProgramAsTheyAre) {
    // The sh after the script becomes $0, which makes the odd text $1.
    EXPECT_EQ(RunSystemProgram("sh", {"-c", "test \"$1\" = 'a b;$(x)'", "sh", "a b;$(x)"}, 10s), 0);
}

}  // namespace
}  // namespace tovrel
