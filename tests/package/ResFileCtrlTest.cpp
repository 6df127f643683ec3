/*
 * Builds small update packages in memory, has the manifest object load them and compares its
 * public fields and start dialog text with the expected values. The object is constructed on a
 * resource provider and filled by Load, so the tests call Load before they look at anything. One
 * test goes through the shared table of manifests; the others give their own text, or no manifest
 * at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "package/ResFileCtrl.h"
#include "support/FileHelpers.h"
#include "support/ScratchFolder.h"
#include "support/TemporaryFolderOverride.h"
#include "tests/package/ManifestTestSupport.h"

namespace tovrel {

namespace {

std::vector<std::string> FileNames(const CResFileCtrl& manifest) {
    std::vector<std::string> names;
    for (const auto& entry : manifest.m_entries) names.push_back(entry.fontFileName);
    return names;
}

// The program's column of the one table of manifests, for every text it can be given.
TEST(ResFileCtrlTest, LoadsEntriesUpToTheFirstIncompleteOne) {
    for (const ManifestCase& c : ManifestCases()) {
        if (!c.encodingFault.empty()) continue;
        SCOPED_TRACE(c.name);
        const auto resources = PackageWith(c.Text());
        CResFileCtrl manifest(resources);
        manifest.Load();
        // The announced and the loaded number are checked apart: loading stops at the first
        // incomplete entry, so m_count can be smaller than m_maxNum.
        EXPECT_EQ(manifest.m_maxNum, c.maxNum);
        EXPECT_EQ(manifest.m_count, static_cast<int32_t>(c.installedNames.size()));
        EXPECT_EQ(FileNames(manifest), c.installedNames);
    }
}

TEST(ResFileCtrlTest, EntryKeepsResourceIdAsReadAndPatchFileName) {
    // 67537 is 65536 + 2001: the patch is looked up by the low 16 bits.
    const auto resources =
        PackageWith("[UPDATE_FONT]\r\nMAXNUM=1\r\n" + Entry(1, "sub/ExampleSans-Bold.pa", "67537"));
    CResFileCtrl manifest(resources);
    manifest.Load();
    ASSERT_EQ(manifest.m_count, 1);
    EXPECT_EQ(manifest.m_entries[0].patchResId, 67537);
    // The folder part of the path is dropped: "sub/ExampleSans-Bold.pa" leaves
    // "ExampleSans-Bold.pa".
    EXPECT_EQ(manifest.m_entries[0].patchFileName, "ExampleSans-Bold.pa");
}

TEST(ResFileCtrlTest, WithoutManifestResourceNothingIsLoadedOrWritten) {
    CScratchFolder temporary;
    // The override must be in place before Load, so that a file written by mistake lands in the
    // scratch folder, where the last check looks for it.
    CTemporaryFolderOverride useTemporary(temporary.Path());
    CMemoryResourceProvider resources;
    CResFileCtrl manifest(resources);
    manifest.Load();
    EXPECT_EQ(manifest.m_count, 0);
    EXPECT_EQ(manifest.m_iniPath, "");
    EXPECT_EQ(manifest.GetStartDialogText(), "");
    EXPECT_TRUE(TestFolderNames(temporary.Path()).empty());
}

struct StartTextCase {
    const char* name;
    std::string section;
    std::string expected;
};

TEST(ResFileCtrlTest, BuildsTheStartDialogText) {
    // The limits count bytes, and a three-byte character is kept whole or dropped. With 254 bytes,
    // 250 + 3 = 253 leaves room for the first character but not the second; with 1023 bytes, 1022
    // + 3 = 1025 is too long, so the character goes entirely.
    const std::string longLine = std::string(250, 'x') + "あい";     // 256 bytes
    const std::string longSentence = std::string(1022, 'x') + "あ";  // 1025 bytes
    const StartTextCase cases[] = {
        {"sentence and two lines",
         "MAIN_TEXTTITLE=Revises:\r\nMAXNUM=2\r\nFONT_TEXTTITLE1=\u3000\u3000・A\r\n"
         "FONT_TEXTTITLE2=\u3000\u3000・B\r\n",
         "Revises:\n\n\u3000\u3000・A\n\u3000\u3000・B\n"},
        {"no display lines", "MAIN_TEXTTITLE=Revises:\r\nMAXNUM=0\r\n", "Revises:\n\n"},
        {"line 2 of 3 missing",
         "MAIN_TEXTTITLE=Revises:\r\nMAXNUM=3\r\nFONT_TEXTTITLE1=A\r\nFONT_TEXTTITLE3=C\r\n", ""},
        {"line 1 empty", "MAIN_TEXTTITLE=Revises:\r\nMAXNUM=1\r\nFONT_TEXTTITLE1=\r\n", ""},
        {"line count missing", "MAIN_TEXTTITLE=Revises:\r\nFONT_TEXTTITLE1=A\r\n", ""},
        {"sentence missing", "MAXNUM=1\r\nFONT_TEXTTITLE1=A\r\n", ""},
        {"long line cut to 254 bytes at a character",
         "MAIN_TEXTTITLE=T\r\nMAXNUM=1\r\nFONT_TEXTTITLE1=" + longLine + "\r\n",
         "T\n\n" + std::string(250, 'x') + "あ\n"},
        {"long sentence cut to 1023 bytes", "MAIN_TEXTTITLE=" + longSentence + "\r\nMAXNUM=0\r\n",
         std::string(1022, 'x') + "\n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // MAXNUM stands in both sections: the first one counts font entries, the second one
        // display lines.
        const auto resources =
            PackageWith("[UPDATE_FONT]\r\nMAXNUM=1\r\n" + Entry(1, "A.pa", "2001") +
                        "[UPDATE_STARTDLG_STRING]\r\n" + c.section);
        CResFileCtrl manifest(resources);
        manifest.Load();
        EXPECT_EQ(manifest.GetStartDialogText(), c.expected);
    }
}

}  // namespace

}  // namespace tovrel
