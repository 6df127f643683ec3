// Identification of a file the search listed, when someone changes what the listed name or its
// folder's path names between the listing and the opening.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/OpenTypeManager.h"
#include "package/TargetFontInfo.h"
#include "platform/FolderHandle.h"
#include "support/FileHelpers.h"
#include "support/FixtureFonts.h"
#include "support/ScratchFolder.h"

namespace tovrel {

// The folder is opened before the swap and the name looked up after it, so each case shows whether
// identification stays with the opened folder and accepts only a regular file there.
TEST(CandidateOpeningPosixTest, OnlyARegularFileOfTheListedFolderIsIdentified) {
    const std::string kName = "ExampleSerif-Regular";
    TargetFontInfo target;
    target.fontFullName = FixtureFullName(kName);
    target.baseRevision = 0x00010000;
    const std::vector<uint8_t> candidate = ReadFixtureFont("old", kName);

    // listed/Font.otf is the listed name; elsewhere/ holds a candidate the swap points at.
    const struct {
        const char* what;
        std::function<void(const CScratchFolder&)> swap;
        bool expected;
    } cases[] = {
        {"nothing swapped", [](const CScratchFolder&) {}, true},
        {"a link to a candidate",
         [](const CScratchFolder& root) {
             // The link leads to a font that would be accepted by itself, so a refusal can only
             // come from the link.
             std::filesystem::remove(root.File("listed/Font.otf"));
             std::filesystem::create_symlink(root.File("elsewhere/Font.otf"),
                                             root.File("listed/Font.otf"));
         },
         false},
        {"a pipe, which nobody writes",
         [](const CScratchFolder& root) {
             // Opening a pipe for reading normally waits for a writer, and none ever comes here;
             // an opening that waits would hang the test instead of failing it.
             std::filesystem::remove(root.File("listed/Font.otf"));
             ASSERT_EQ(mkfifo(root.File("listed/Font.otf").c_str(), 0600), 0);
         },
         false},
        {"a folder",
         [](const CScratchFolder& root) {
             std::filesystem::remove(root.File("listed/Font.otf"));
             std::filesystem::create_directory(root.File("listed/Font.otf"));
         },
         false},
        {"the folder's path swapped for a link to a folder with a candidate",
         [&](const CScratchFolder& root) {
             // The opened folder gets the new release, which is no candidate, before it is moved
             // away, while its old path then leads to a real candidate. An answer of true would
             // mean the path was resolved again instead of using the handle.
             WriteTestFile(root.File("listed/Font.otf"), ReadFixtureFont("new", kName));
             std::filesystem::rename(root.File("listed"), root.File("moved"));
             std::filesystem::create_directory_symlink(root.File("elsewhere"), root.File("listed"));
         },
         false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        // A fresh root for each case, because the swaps delete, replace and rename what the next
        // case needs in place.
        CScratchFolder root;
        MakeTestFolder(root.File("listed"));
        MakeTestFolder(root.File("elsewhere"));
        WriteTestFile(root.File("listed/Font.otf"), candidate);
        WriteTestFile(root.File("elsewhere/Font.otf"), candidate);
        CFolderHandle listed;
        ASSERT_EQ(listed.OpenFolder(root.File("listed/")), 1);
        each.swap(root);
        COpenTypeManager manager;
        EXPECT_EQ(manager.IsRevisionCandidate(listed, "Font.otf", target), each.expected);
    }
}

}  // namespace tovrel
