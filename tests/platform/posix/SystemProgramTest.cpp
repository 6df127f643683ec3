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
    EXPECT_EQ(RunSystemProgram("sh", {"-c", "test \"$1\" = 'a b;$(x)'", "sh", "a b;$(x)"}, 10s), 0);
}

TEST(SystemProgramTest, OutputIsReadOnlyFromAProgramThatSucceeds) {
    struct Case {
        const char* name;
        std::string program;
        std::vector<std::string> arguments;
        std::chrono::milliseconds limit;
        std::optional<std::string> output;
    };
    const Case cases[] = {
        {"success", "sh", {"-c", "printf 'a\\nb'; echo err >&2"}, 10s, "a\nb"},
        {"no output", "true", {}, 10s, ""},
        {"failure", "sh", {"-c", "echo partial; exit 1"}, 10s, std::nullopt},
        {"no such program", "tovrel-no-such-program", {}, 10s, std::nullopt},
        {"more than the limit allows", "sh", {"-c", "head -c 5000 /dev/zero"}, 10s, std::nullopt},
        {"past the time limit", "sh", {"-c", "echo early; sleep 30"}, 200ms, std::nullopt},
        {"output closed, program still running",
         "sh",
         {"-c", "exec >&-; sleep 30"},
         200ms,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadSystemProgramOutput(c.program, c.arguments, c.limit, 4096), c.output);
    }
}

}  // namespace
}  // namespace tovrel
