// What the build embeds from a package folder: `tovrel-patch resources`, which the build runs
// (cmake/EmbedPackage.cmake), over the one table of manifests and over the folder's other files.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "package/RevisedFontSum.h"
#include "support/FileHelpers.h"
#include "support/ManifestCases.h"
#include "support/ScratchFolder.h"
#include "support/TextBytes.h"
#include "support/ToolRun.h"

namespace tovrel {

namespace {

namespace fs = std::filesystem;

// Each test works in its own scratch folder, and the tool is run from there, so the folder and
// file names on its command line and in its output are relative: pkg/A.pa, not a full path.
class TovrelPatchResourcesTest : public ::testing::Test {
  protected:
    // pkg/ holds `manifest` and the patch files A.pa to E.pa.
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a build without the tool
        // gives this one message instead of a row of failed comparisons.
        ASSERT_TRUE(fs::exists(TovrelPatchPath())) << "build the tovrel-patch target";
        fs::create_directory(scratch_ / "pkg");
        for (const char* name : {"A", "B", "C", "D", "E"}) {
            WriteTestFile(File(std::string(name) + ".pa"), Bytes(std::string("QZTP ") + name));
        }
    }

    std::string File(const std::string& name) const { return (scratch_ / "pkg" / name).string(); }

    // Overwrites manifest.ini on each call, so one test can list several manifests in turn. The
    // other files in pkg/ stay as they are, and so does an embedded.ini from an earlier call,
    // which a test must remove itself if it matters.
    ToolRun List(const std::string& manifest) {
        WriteTestFile(File("manifest.ini"), Bytes(manifest));
        return RunTovrelPatch("resources pkg --manifest-out embedded.ini", scratch_.string());
    }

    std::string Embedded() const { return ReadTestText((scratch_ / "embedded.ini").string()); }

    CScratchFolder folder_;
    // Initialised from folder_, so it has to stay declared after it: members are set up in the
    // order of their declaration.
    const fs::path scratch_{folder_.Path()};
};

// The manifest line, then one line per patch of `patches`.
std::string Listing(const std::vector<std::pair<uint16_t, std::string>>& patches) {
    // The patches come out in the order given, and only the file path takes the system's
    // separators. {{2001, "A.pa"}} gives "INIFILE 2000 embedded.ini" and then "FONT_PA 2001
    // pkg/A.pa", each ended by a newline.
    std::string listing = "INIFILE 2000 embedded.ini\n";
    for (const auto& [id, file] : patches) {
        listing += "FONT_PA " + std::to_string(id) + " " + NativeSeparators("pkg/" + file) + "\n";
    }
    return listing;
}

TEST_F(TovrelPatchResourcesTest, ListsWhatTheBuildEmbedsOrRefusesWithTheFault) {
    for (const ManifestCase& c : ManifestCases()) {
        SCOPED_TRACE(c.name);
        // Without this, the file from an accepted case would still be there for the next one and
        // would break the check that a refused manifest writes nothing.
        fs::remove(scratch_ / "embedded.ini");
        const ToolRun run = List(c.written);
        if (c.packageFault.empty()) {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.out, Listing(c.embeddedPatches));
            // Compared with the case's Text() and not with `written`, which is what List put on
            // the disk.
            EXPECT_EQ(Embedded(), c.Text());
        } else {
            EXPECT_EQ(run.status, 1);
            // A refusal is all or nothing: not even the manifest line is printed, and no
            // embedded.ini is left for the build to pick up.
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err, "tovrel-patch: " + NativeSeparators("pkg/") + c.packageFault + "\n");
            EXPECT_FALSE(fs::exists(scratch_ / "embedded.ini"));
        }
    }
}

// Beside the manifest: each patch's digest file, under the patch's id, and the download ID list.
TEST_F(TovrelPatchResourcesTest, ListsTheDigestFilesAndTheDownloadIds) {
    // Two patches, of which only A.pa ever gets a digest file, so the listing shows that a digest
    // line follows its own patch and comes before the next patch.
    const std::string manifest =
        "[UPDATE_FONT]\r\nMAXNUM=2\r\n" + Entry(1, "A.pa", "2001") + Entry(2, "B.pa", "2002");
    const std::string notADigest =
        "tovrel-patch: " + NativeSeparators("pkg/A.pa.sum") +
        ": is not a revised-font digest file (32 bytes or more beginning with \"TVSM\")\n";
    // The smallest input for an accepted digest file: a record with an empty list. The cases below
    // use it whole and with its last byte cut off.
    const std::vector<uint8_t> digest = EncodeRevisedFontSum({6, {}});
    const struct {
        const char* name;
        std::vector<uint8_t> sum;  // A.pa.sum; none when empty
        bool downloadIds;
        std::string out;
        std::string err;
    } cases[] = {
        {"a digest file and the download ID list", digest, true,
         Listing({{2001, "A.pa"}}) + "FONT_SUM 2001 " + NativeSeparators("pkg/A.pa.sum\n") +
             "FONT_PA 2002 " + NativeSeparators("pkg/B.pa\n") + "DOWNLOAD_ID 3000 " +
             NativeSeparators("pkg/download-ids.txt\n"),
         ""},
        {"neither", {}, false, Listing({{2001, "A.pa"}, {2002, "B.pa"}}), ""},
        {"a digest file cut short", std::vector<uint8_t>(digest.begin(), digest.end() - 1), true,
         "", notADigest},
        {"another file under the name", Bytes("QZTP" + std::string(28, '\1')), true, "",
         notADigest},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case wrote. fs::remove on a file that isn't there just returns
        // false, so the first case passes through here too.
        fs::remove(File("A.pa.sum"));
        fs::remove(File("download-ids.txt"));
        if (!c.sum.empty()) WriteTestFile(File("A.pa.sum"), c.sum);
        if (c.downloadIds) WriteTestFile(File("download-ids.txt"), Bytes("10001\r\n"));
        const ToolRun run = List(manifest);
        // The expected status follows from the expected error text: 0 where none is given, 1 for a
        // refusal.
        EXPECT_EQ(run.status, c.err.empty() ? 0 : 1);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }
}

// The build lists the package again whenever the tool changes: an unchanged manifest must not
// rebuild what embeds it.
TEST_F(TovrelPatchResourcesTest, LeavesAManifestThatHoldsTheTextAlone) {
    const std::string manifest = "[UPDATE_FONT]\r\nMAXNUM=1\r\n" + Entry(1, "A.pa", "2001");
    ASSERT_EQ(List(manifest).status, 0);
    const fs::path embedded = scratch_ / "embedded.ini";
    // Taken from the file's own time and moved by a whole hour, so a rewrite shows even where file
    // times are coarse, and the value can be read back exactly for the comparison.
    const auto past = fs::last_write_time(embedded) - std::chrono::hours(1);
    fs::last_write_time(embedded, past);
    ASSERT_EQ(List(manifest).status, 0);
    EXPECT_EQ(fs::last_write_time(embedded), past);

    // The other half of the rule: the file exists but holds another text, so the tool has to
    // compare contents, not just look whether there is a file.
    WriteTestFile(embedded.string(), Bytes("stale"));
    ASSERT_EQ(List(manifest).status, 0);
    EXPECT_EQ(Embedded(), manifest);
}

TEST_F(TovrelPatchResourcesTest, NeedsTheFolderAndWhereToWriteTheManifest) {
    // In turn: no output file, no folder, one folder too many. A wrong command line ends with 2,
    // which keeps it apart from the 1 of a refused package.
    for (const char* arguments : {"resources pkg", "resources --manifest-out m.ini",
                                  "resources pkg other --manifest-out m.ini"}) {
        SCOPED_TRACE(arguments);
        const ToolRun run = RunTovrelPatch(arguments, scratch_.string());
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("usage: tovrel-patch resources PACKAGE_DIR --manifest-out FILE"),
                  std::string::npos)
            << run.err;
    }
}

}  // namespace

}  // namespace tovrel
