// The mark that keeps a process's private folder from being taken for one a killed run left,
// between a process that marks its folder and one that clears away unmarked folders.
#include <gtest/gtest.h>

#include <future>
#include <string>

#include "platform/FolderHandle.h"
#include "platform/Folders.h"
#include "support/ScratchFolder.h"

namespace tovrel {
namespace {

constexpr char kMade[] = "made";

// The scratch folder open, with the subfolder kMade in it.
class CFolderWithSubfolder {
  public:
    CFolderWithSubfolder() {
        EXPECT_EQ(parent.OpenFolder(scratch.Path()), 1);
        EXPECT_EQ(parent.CreateOwnerOnlySubfolder(kMade), 1);
    }

    bool SubfolderExists() const { return IsFolder(scratch.File(kMade)) == 1; }

    CScratchFolder scratch;
    CFolderHandle parent;
};

TEST(FolderInUseMarkTest, AFolderIsTakenForRemovalOnlyWhileNoProcessMarksIt) {
    CFolderWithSubfolder folder;
    CFolderHandle maker;
    ASSERT_EQ(maker.OpenSubfolder(folder.parent, kMade), 1);
    ASSERT_EQ(maker.MarkInUse(), 1);
    CFolderHandle sweeper;
    ASSERT_EQ(sweeper.OpenSubfolder(folder.parent, kMade), 1);
    EXPECT_FALSE(sweeper.TakeForRemoval());
    maker.Close();
    EXPECT_TRUE(sweeper.TakeForRemoval());
    EXPECT_EQ(sweeper.CloseAndRemove(folder.parent, kMade), 1);
    EXPECT_FALSE(folder.SubfolderExists());
}

// A process that has just made its folder, open but not yet marked, and another that takes it
// for removal meanwhile: exactly one has its way, however their steps interleave. Either the
// folder is removed and the mark refused, so that its maker makes another, or it is marked and
// stays.
TEST(FolderInUseMarkTest, AFolderTakenBeforeItsMarkIsEitherRemovedOrMarkedNeverBoth) {
    CFolderWithSubfolder folder;
    CFolderHandle maker;
    ASSERT_EQ(maker.OpenSubfolder(folder.parent, kMade), 1);
    CFolderHandle sweeper;
    ASSERT_EQ(sweeper.OpenSubfolder(folder.parent, kMade), 1);
    ASSERT_TRUE(sweeper.TakeForRemoval());  // an open folder is no mark

    std::future<int> marked = std::async(std::launch::async, [&] { return maker.MarkInUse(); });
    // Wine, unlike Windows, lets a folder held open be removed, and answers 1: the removal
    // happens when the last handle closes, if the folder is empty then. What is left tells.
    (void)sweeper.CloseAndRemove(folder.parent, kMade);
    EXPECT_EQ(marked.get() == 1, folder.SubfolderExists());
}

}  // namespace
}  // namespace tovrel
