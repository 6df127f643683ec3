/*
 * Sets TMPDIR to one value after another and checks which temporary folder is answered; a guard
 * restores the variable after each case, so the cases don't affect each other.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/TemporaryFolder.h"

namespace tovrel {

namespace {

// Sets or unsets TMPDIR for one scope and puts the old value back afterwards.
class CTemporaryFolderVariable {
  public:
    explicit CTemporaryFolderVariable(const char* value) {
        // old_ stays empty when TMPDIR was unset, which lets the destructor tell unset from set to
        // empty text.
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
    std::optional<std::string> old_;
};

}  // namespace

TEST(TemporaryFolderTest, TakesTmpdirElseTmpAlwaysWithTrailingSeparator) {
    // A null tmpdir means unset, and empty text counts the same. A missing separator is added, an
    // existing one is not doubled, and a relative path stays relative.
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
        CTemporaryFolderVariable variable(c.tmpdir);
        EXPECT_EQ(GetTemporaryFolder(), c.expected);
    }
}

}  // namespace tovrel
