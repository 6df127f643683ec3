/*
 * Checks the temporary folder taken from TMPDIR, the clock, and the pseudo-random source. The
 * folder cases change the environment of the whole process through a guard object, whose
 * destructor puts the old value back before the next case begins.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/Clock.h"
#include "platform/PseudoRandom.h"
#include "platform/TemporaryFolder.h"

namespace tovrel {

namespace {

// Sets or unsets TMPDIR for one scope and puts the old value back afterwards.
class CTemporaryFolderVariable {
  public:
    explicit CTemporaryFolderVariable(const char* value) {
        // The text is copied, since the pointer from getenv may no longer hold it after setenv or
        // unsetenv.
        if (const char* old = std::getenv("TMPDIR")) old_ = old;
        if (value != nullptr) {
            setenv("TMPDIR", value, 1);
        } else {
            unsetenv("TMPDIR");
        }
    }
    ~CTemporaryFolderVariable() {
        if (old_) {
            setenv("TMPDIR", old_->c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
    }

  private:
    // No value means the variable was unset, which is kept apart from one set to an empty string.
    std::optional<std::string> old_;
};

}  // namespace

TEST(TemporaryFolderTest, TakesTmpdirElseTmpAlwaysWithTrailingSeparator) {
    const struct {
        const char* tmpdir;
        const char* expected;
    } cases[] = {{nullptr, "/tmp/"},
                 {"", "/tmp/"},
                 {"/var/scratch", "/var/scratch/"},
                 {"/var/scratch/", "/var/scratch/"},
                 {"relative", "relative/"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tmpdir == nullptr ? "(unset)" : c.tmpdir);
        // Must outlive the check below; it is destroyed at the end of each round.
        CTemporaryFolderVariable variable(c.tmpdir);
        EXPECT_EQ(GetTemporaryFolder(), c.expected);
    }
}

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
        // One draw that differs from the first is enough, so repeated numbers do no harm and only
        // a source stuck on one value fails.
        varied = varied || next != first;
    }
    EXPECT_TRUE(varied);
}

}  // namespace tovrel
