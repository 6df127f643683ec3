// An in-place revision killed before each of its system calls in turn, and with each of its
// calls on files failing once with an I/O error and once with a full disk: the installed file
// is always byte for byte the old or the new release, nothing but the revision's own temporary
// names is ever left, the code says what happened, and the next run is not hindered.

#include <gtest/gtest.h>
#include <sys/syscall.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "engine/OpenTypeManager.h"
#include "engine/RevisionResult.h"
#include "support/FileHelpers.h"
#include "support/FixtureFonts.h"
#include "support/PatchBuilder.h"
#include "support/ScratchFolder.h"
#include "support/TemporaryFolderOverride.h"
#include "support/TestPackage.h"
#include "support/posix/TracedChild.h"

namespace tovrel {

namespace {

const std::string kName = "ExampleSerif-Bold";

class RevisionKillTest : public testing::Test {
  protected:
    void SetUp() override {
        if (!CTracedChild::Supported()) GTEST_SKIP() << "system calls are traced on x86-64 only";
        CPatchBuilder patch =
            WholeTablePatch(ReadFixtureFont("old", kName), ReadFixtureFont("new", kName));
        patch.FontName(FixtureFullName(kName));
        package_.AddTarget(kName, patch.Build());
        (void)package_.CCatalogue();  // built before any child is forked
        // One traced revision without a fault: its calls are the points to fail, its result
        // the new release to expect.
        Install();
        clean_ = CTracedChild::Run([this] { return Revise(); }, {});
        ASSERT_EQ(clean_.exitCode, kReviseOk);
        revised_ = ReadTestFile(path_);
        ASSERT_NE(revised_, customer_);
    }

    void Install() { WriteTestFile(path_, customer_); }

    int Revise() {
        COpenTypeManager manager(package_.Resources(), package_.CCatalogue());
        return manager.ReviseFont(path_, nullptr, nullptr, 1, 0);
    }

    // The files in the install folder other than the font, and in the temporary folder, where
    // each process keeps its files in a folder of its own (a killed child's stays); they are
    // removed. Those folders themselves, empty, are no leftovers.
    std::vector<std::string> TakeLeftovers() {
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(installFolder_.Path())) {
            if (entry.path() == path_) continue;
            left.push_back(entry.path().string());
            std::filesystem::remove(entry.path());
        }
        for (const auto& entry : std::filesystem::directory_iterator(temporaryFolder_.Path())) {
            if (entry.is_directory()) {
                for (const auto& inside : std::filesystem::directory_iterator(entry.path())) {
                    left.push_back(inside.path().string());
                }
            } else {
                left.push_back(entry.path().string());
            }
            std::filesystem::remove_all(entry.path());
        }
        return left;
    }

    // Only the revision's own temporary names: the hidden replacement beside the font, and the
    // temporary copy in a process's own temporary folder.
    void ExpectOnlyTemporaryNames(const std::vector<std::string>& left) {
        const std::regex beside(installFolder_.Path() + "\\." + kName + "\\.otf\\.[0-9]+");
        const std::regex temporary(temporaryFolder_.Path() + "tovrel-[0-9a-f]{16}/[0-9]+");
        for (const std::string& path : left) {
            EXPECT_TRUE(std::regex_match(path, beside) || std::regex_match(path, temporary))
                << path;
        }
    }

    CScratchFolder installFolder_;
    CScratchFolder temporaryFolder_;
    CTemporaryFolderOverride temporaryOverride_{temporaryFolder_.Path()};
    const std::string path_ = installFolder_.File(kName + ".otf");
    CTestPackage package_;
    const std::vector<uint8_t> customer_ = ReadFixtureFont("customer", kName);
    std::vector<uint8_t> revised_;
    TracedOutcome clean_;
};

}  // namespace

TEST_F(RevisionKillTest, KilledBeforeAnyCallTheFontIsTheOldOrTheNewReleaseAndTheNextRunWorks) {
    uint64_t points = 0;
    for (uint64_t call = 1;; ++call) {
        SCOPED_TRACE("killed before call " + std::to_string(call));
        Install();
        const TracedOutcome outcome = CTracedChild::Run([this] { return Revise(); }, {call, 0});
        if (!outcome.killed) {
            EXPECT_EQ(outcome.exitCode, kReviseOk);
            break;
        }
        ++points;
        const std::vector<uint8_t> installed = ReadTestFile(path_);
        const bool wasRevised = installed == revised_;
        EXPECT_TRUE(wasRevised || installed == customer_);
        // What was left hinders nothing: the next run revises the old release, and refuses
        // the new one as revised already.
        EXPECT_EQ(Revise(), wasRevised ? kReviseFontUnusable : kReviseOk);
        EXPECT_EQ(ReadTestFile(path_), revised_);
        ExpectOnlyTemporaryNames(TakeLeftovers());
        if (HasFailure()) break;
    }
    EXPECT_GT(points, 10u);
    RecordProperty("killPoints", static_cast<int>(points));
    std::printf("kill points: %llu\n", static_cast<unsigned long long>(points));
}

TEST_F(RevisionKillTest, AnyCallOnFilesFailingLeavesTheOldFontWithACodeOrGivesTheNewOne) {
    for (const int error : {EIO, ENOSPC}) {
        for (uint64_t call = 1; call <= clean_.fileCalls; ++call) {
            SCOPED_TRACE(std::string(error == EIO ? "EIO" : "ENOSPC") + " at file call " +
                         std::to_string(call));
            Install();
            const TracedOutcome outcome =
                CTracedChild::Run([this] { return Revise(); }, {call, error});
            const std::vector<uint8_t> installed = ReadTestFile(path_);
            if (installed == revised_) {
                EXPECT_EQ(outcome.exitCode, kReviseOk);
            } else {
                EXPECT_EQ(installed, customer_);
                EXPECT_TRUE(outcome.exitCode == kReviseFontUnusable ||
                            outcome.exitCode == kReviseNotWritten)
                    << outcome.exitCode;
            }
            // A failed call leaves nothing behind, unless it was the removal of a temporary
            // file itself.
            const std::vector<std::string> left = TakeLeftovers();
            if (outcome.faultedCall == SYS_unlinkat || outcome.faultedCall == SYS_unlink) {
                ExpectOnlyTemporaryNames(left);
            } else {
                EXPECT_TRUE(left.empty()) << left.front();
            }
            if (HasFailure()) return;
        }
    }
    std::printf("calls on files failed: %llu, each with EIO and ENOSPC\n",
                static_cast<unsigned long long>(clean_.fileCalls));
}

}  // namespace tovrel
