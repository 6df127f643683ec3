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

std::string FourEntries() {
    return Entry(1, "ExampleSans-Regular.pa", "2001") + Entry(2, "ExampleSans-Bold.pa", "2002") +
           Entry(3, "ExampleSerif-Regular.pa", "2003") + Entry(4, "ExampleSerif-Bold.pa", "2004");
}

std::vector<std::string> FileNames(const CResFileCtrl& manifest) {
    std::vector<std::string> names;
    for (const auto& entry : manifest.m_entries) names.push_back(entry.fontFileName);
    return names;
}

struct ManifestCase {
    const char* name;
    std::string manifest;
    int32_t maxNum;
    std::vector<std::string> fontFileNames;
};

TEST(ResFileCtrlTest, LoadsEntriesUpToTheFirstIncompleteOne) {
    const std::string stem251(251, 's');
    const ManifestCase cases[] = {
        {"four complete entries",
         "[UPDATE_FONT]\r\nMAXNUM=4\r\n" + FourEntries(),
         4,
         {"ExampleSans-Regular.otf", "ExampleSans-Bold.otf", "ExampleSerif-Regular.otf",
          "ExampleSerif-Bold.otf"}},
        {"LF line ends and mixed case",
         "[update_font]\nMaxNum=1\nfont_pafile1=A.pa\nFont_ResNum1=2001\n",
         1,
         {"A.otf"}},
        {"MAXNUM missing", "[UPDATE_FONT]\r\n" + FourEntries(), 0, {}},
        {"MAXNUM empty", "[UPDATE_FONT]\r\nMAXNUM=\r\n" + FourEntries(), 0, {}},
        {"MAXNUM 0", "[UPDATE_FONT]\r\nMAXNUM=0\r\n" + FourEntries(), 0, {}},
        {"MAXNUM not a number", "[UPDATE_FONT]\r\nMAXNUM=four\r\n" + FourEntries(), 0, {}},
        {"MAXNUM negative", "[UPDATE_FONT]\r\nMAXNUM=-2\r\n" + FourEntries(), -2, {}},
        {"MAXNUM in another section",
         "[OTHER]\r\nMAXNUM=4\r\n[UPDATE_FONT]\r\n" + FourEntries(),
         0,
         {}},
        {"MAXNUM 4, FONT_RESNUM3 missing",
         "[UPDATE_FONT]\r\nMAXNUM=4\r\n" + Entry(1, "A.pa", "2001") + Entry(2, "B.pa", "2002") +
             "FONT_PAFILE3=C.pa\r\n" + Entry(4, "D.pa", "2004"),
         4,
         {"A.otf", "B.otf"}},
        {"MAXNUM 3 of five entries",
         "[UPDATE_FONT]\r\nMAXNUM=3\r\n" + FourEntries() + Entry(5, "E.pa", "2005"),
         3,
         {"ExampleSans-Regular.otf", "ExampleSans-Bold.otf", "ExampleSerif-Regular.otf"}},
        {"folder and extension dropped, or no extension",
         "[UPDATE_FONT]\r\nMAXNUM=2\r\n" + Entry(1, "sub/ExampleSans-Bold.pa", "2001") +
             Entry(2, "ExampleSans-Bold", "2002"),
         2,
         {"ExampleSans-Bold.otf", "ExampleSans-Bold.otf"}},
        {"only the last dot starts the extension",
         "[UPDATE_FONT]\r\nMAXNUM=1\r\n" + Entry(1, "Example.Sans.pa", "2001"),
         1,
         {"Example.Sans.otf"}},
        {"empty FONT_PAFILE",
         "[UPDATE_FONT]\r\nMAXNUM=2\r\n" + Entry(1, "", "2001") + Entry(2, "B.pa", "2002"),
         2,
         {}},
        {"FONT_PAFILE without a stem",
         "[UPDATE_FONT]\r\nMAXNUM=2\r\n" + Entry(1, "A.pa", "2001") + Entry(2, ".pa", "2002"),
         2,
         {"A.otf"}},
        {"FONT_RESNUM 0",
         "[UPDATE_FONT]\r\nMAXNUM=2\r\n" + Entry(1, "A.pa", "0") + Entry(2, "B.pa", "2002"),
         2,
         {}},
        {"FONT_RESNUM not a number",
         "[UPDATE_FONT]\r\nMAXNUM=2\r\n" + Entry(1, "A.pa", "2001") + Entry(2, "B.pa", "id"),
         2,
         {"A.otf"}},
        {"patch resource missing",
         "[UPDATE_FONT]\r\nMAXNUM=2\r\n" + Entry(1, "A.pa", "2001") + Entry(2, "B.pa", "2999"),
         2,
         {"A.otf"}},
        {"patch resource empty",
         "[UPDATE_FONT]\r\nMAXNUM=2\r\n" + Entry(1, "A.pa", "2001") + Entry(2, "B.pa", "2006"),
         2,
         {"A.otf"}},
        {"longest stem that fits",
         "[UPDATE_FONT]\r\nMAXNUM=1\r\n" + Entry(1, stem251, "2001"),
         1,
         {stem251 + ".otf"}},
        {"stem too long for the name buffer",
         "[UPDATE_FONT]\r\nMAXNUM=1\r\n" + Entry(1, stem251 + "s.pa", "2001"),
         1,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto resources = PackageWith(c.manifest);
        CResFileCtrl manifest(resources);
        manifest.Load();
        EXPECT_EQ(manifest.m_maxNum, c.maxNum);
        EXPECT_EQ(manifest.m_count, static_cast<int32_t>(c.fontFileNames.size()));
        EXPECT_EQ(FileNames(manifest), c.fontFileNames);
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
    EXPECT_EQ(manifest.m_entries[0].patchFileName, "ExampleSans-Bold.pa");
}

TEST(ResFileCtrlTest, WithoutManifestResourceNothingIsLoadedOrWritten) {
    CScratchFolder temporary;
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
