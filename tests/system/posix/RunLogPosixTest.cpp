// The run's log never writes through a link or into anything but a regular file: the program
// runs as root, and the log's folder may be one that others can write.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/FileHelpers.h"
#include "support/TempTree.h"
#include "system/RunLog.h"

namespace tovrel {
namespace {

TEST(RunLogPosixTest, RefusesLinksAndPipes) {
    CTempTree tree;
    const std::string target = tree.WriteFile("target", "kept\n");
    const std::string link = tree.Path("link.log");
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    const std::string dangling = tree.Path("dangling.log");
    ASSERT_EQ(symlink(tree.Path("nothing").c_str(), dangling.c_str()), 0);
    const std::string pipe = tree.Path("pipe.log");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path : {link, dangling, pipe}) {
        CRunLog log;
        EXPECT_FALSE(log.Open(path)) << path;
    }
    EXPECT_EQ(ReadTestText(target), "kept\n");
    EXPECT_FALSE(TestFileExists(tree.Path("nothing")));
}

}  // namespace
}  // namespace tovrel
