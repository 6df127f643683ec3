// Symbolic links and junctions: a folder that is one is never walked, and a file name taken by
// one is never written through.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/FolderListing.h"
#include "platform/WritableFile.h"
#include "support/FileHelpers.h"
#include "support/FolderListingOrder.h"
#include "support/TempTree.h"
#include "support/win32/ReparsePoints.h"

namespace tovrel {

namespace {

// Runs `check` for each kind of link that this system lets the test make, and skips with the
// system's reasons when it makes none.
template <typename Check>
void ForEachLinkKind(const std::vector<LinkKind>& kinds, Check check) {
    // Holds one "kind: reason; " entry for each kind that could not be made, so a skip or a note
    // can say why.
    std::string refused;
    int made = 0;
    for (LinkKind kind : kinds) {
        SCOPED_TRACE(LinkKindName(kind));
        // Each kind gets a tree of its own, so the link names that the checks reuse are free
        // again.
        CTempTree tree;
        // The check answers an empty string once its link was made and its expectations have run,
        // or the system's reason when there was no link to test.
        std::string why = check(tree, kind);
        if (why.empty()) {
            ++made;
        } else {
            refused += std::string(LinkKindName(kind)) + ": " + why + "; ";
        }
    }
    // One kind that could be made is enough for the test to count. With a junction made and a
    // symbolic link refused, made is 1 and the refusal is only printed as a note.
    if (made == 0) GTEST_SKIP() << "no link could be made here: " << refused;
    if (!refused.empty()) std::cout << "[  NOTE    ] not made: " << refused << '\n';
}

TEST(ReparsePointsWin32Test, AFolderThatIsALinkIsNeverWalked) {
    ForEachLinkKind({LinkKind::kFolderSymbolicLink, LinkKind::kJunction}, [](const CTempTree& tree,
                                                                             LinkKind kind) {
        tree.WriteFile("elsewhere/inside.otf");
        tree.MakeFolder("walked");
        std::string why = MakeLink(kind, tree.Path("walked/link"), tree.Path("elsewhere"));
        // The reason goes back before any expectation, because without the link an empty listing
        // would prove nothing.
        if (!why.empty()) return why;
        // The link is left out of its parent's listing, and asking for it directly, with or
        // without the final separator, finds nothing either. Had it been followed, inside.otf
        // would show up.
        EXPECT_TRUE(SortedListing(tree.Path("walked/")).empty());
        EXPECT_TRUE(ListFolder(tree.Path("walked/link")).empty());
        EXPECT_TRUE(ListFolder(tree.Path("walked/link/")).empty());
        return why;
    });
}

TEST(ReparsePointsWin32Test, ALinkToAFileIsNotListed) {
    ForEachLinkKind({LinkKind::kFileSymbolicLink}, [](const CTempTree& tree, LinkKind kind) {
        tree.WriteFile("a.otf", "x");
        std::string why = MakeLink(kind, tree.Path("link.otf"), tree.Path("a.otf"));
        if (!why.empty()) return why;
        // Both names are in the same folder, so a listing that followed the link would have two
        // entries instead of one.
        EXPECT_EQ(SortedListing(tree.Root()), (std::vector<FolderEntry>{{"a.otf", false}}));
        return why;
    });
}

TEST(ReparsePointsWin32Test, ALinkPlantedAtANewFilesNameIsNeverWrittenThrough) {
    ForEachLinkKind(
        {LinkKind::kFileSymbolicLink, LinkKind::kFolderSymbolicLink, LinkKind::kJunction},
        [](const CTempTree& tree, LinkKind kind) {
            // The target has to suit the kind: a junction leads only to a folder, and Windows
            // keeps file and folder symbolic links apart.
            const bool toFolder = kind != LinkKind::kFileSymbolicLink;
            const std::string victim =
                toFolder ? tree.MakeFolder("victim") : tree.WriteFile("victim", "v");
            // Nothing is ever made at this path, so if it exists at the end, a create went through
            // the dangling link.
            const std::string dangling = tree.Path("gone");
            std::string why = MakeLink(kind, tree.Path("temporary"), victim);
            if (why.empty()) why = MakeLink(kind, tree.Path("dangling"), dangling);
            if (!why.empty()) return why;
            for (const char* name : {"temporary", "dangling"}) {
                SCOPED_TRACE(name);
                CWritableFile file;
                // The name itself is what counts as taken, even for the dangling link, whose
                // target does not exist.
                EXPECT_EQ(file.CreateExclusive(tree.Path(name), FileAccess::OwnerOnly),
                          CWritableFile::CreateResult::NameTaken);
                EXPECT_FALSE(file.IsOpen());
            }
            // The target must be as it was: an empty folder, or a file still holding its single
            // byte.
            if (toFolder) {
                EXPECT_TRUE(ListFolder(victim).empty());
            } else {
                EXPECT_EQ(ReadTestFile(victim), std::vector<uint8_t>{'v'});
            }
            EXPECT_FALSE(TestFileExists(dangling));
            return why;
        });
}

}  // namespace

}  // namespace tovrel
