// The package folder the build embeds is reachable, byte for byte (the manifest as its UTF-8
// text), through the program's own resources and the process-wide manifest.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "package/DownloadIds.h"
#include "package/ManifestText.h"
#include "package/ResFileCtrl.h"
#include "platform/ProgramResources.h"
#include "support/FileHelpers.h"
#include "support/TextBytes.h"

namespace tovrel {

namespace {

const std::string kPackageDir = TOVREL_PACKAGE_DIR "/";

// A missing resource and an empty one both come back as an empty vector, so the absence checks
// below ask LookupResource directly.
std::vector<uint8_t> Embedded(std::string_view type, uint16_t id) {
    const auto bytes = ProgramResources().LookupResource(type, id);
    if (!bytes) return {};
    return std::vector<uint8_t>(bytes->begin(), bytes->end());
}

TEST(ProgramResourcesTest, EmbedsTheManifestAndTheDownloadIds) {
    ManifestText manifest;
    std::string failure;
    ASSERT_TRUE(
        CManifestText::Decode(ReadTestFile(kPackageDir + "manifest.ini"), &manifest, &failure))
        << failure;
    // The manifest is embedded as decoded text, so it is compared after decoding; the download ids
    // are embedded as they are on disk.
    EXPECT_EQ(Embedded("INIFILE", 2000), Bytes(manifest.utf8));
    EXPECT_EQ(Embedded("DOWNLOAD_ID", 3000), ReadTestFile(kPackageDir + "download-ids.txt"));
    // The type and the id select a resource together: neither half of a valid pair finds anything
    // with the wrong partner.
    EXPECT_FALSE(ProgramResources().LookupResource("INIFILE", 2001));
    EXPECT_FALSE(ProgramResources().LookupResource("FONT_PA", 2000));
}

TEST(ProgramResourcesTest, ProcessWideManifestLoadsEveryEmbeddedPatch) {
    const CResFileCtrl* manifest = GetResFileCtrl();
    ASSERT_NE(manifest, nullptr);
    EXPECT_EQ(GetResFileCtrl(), manifest);
    // Without this, a manifest with no entries would pass the equality and skip the loop.
    EXPECT_GT(manifest->m_maxNum, 0);
    EXPECT_EQ(manifest->m_count, manifest->m_maxNum);
    for (const auto& entry : manifest->m_entries) {
        SCOPED_TRACE(entry.patchFileName);
        EXPECT_EQ(Embedded("FONT_PA", static_cast<uint16_t>(entry.patchResId)),
                  ReadTestFile(kPackageDir + entry.patchFileName));
    }
    // Copied first, because the file must be gone after ReleaseResFileCtrl(), and by then the
    // manifest pointer must no longer be used.
    const std::string iniPath = manifest->m_iniPath;
    EXPECT_TRUE(TestFileExists(iniPath));
    ReleaseResFileCtrl();
    EXPECT_FALSE(TestFileExists(iniPath));
}

}  // namespace

}  // namespace tovrel
