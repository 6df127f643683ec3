// The committed demo package: four fixture fonts, their patches with their digest files and
// download IDs, in the
// manifest's text format (UTF-8 with CR LF line ends).
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "fontmodel/ReleaseIdentity.h"
#include "fontmodel/RevisedFontDigest.h"
#include "package/DownloadIds.h"
#include "package/PackageFormat.h"
#include "package/ResFileCtrl.h"
#include "package/RevisedFontSum.h"
#include "package/TargetFontInfo.h"
#include "platform/PathNames.h"
#include "support/FileHelpers.h"
#include "support/FixtureFonts.h"
#include "support/PackageFolder.h"

namespace tovrel {

namespace {

TEST(DemoPackageTest, ManifestIsCrLfText) {
    const auto bytes = ReadTestFile(kDemoPackageFolder + "manifest.ini");
    const std::string text(bytes.begin(), bytes.end());
    ASSERT_FALSE(text.empty());
    EXPECT_TRUE(text.ends_with("\r\n"));
    // Each search resumes one byte after the LF just found. The at > 0 test comes first, so that
    // an LF at byte 0 fails the check and does not read text[-1].
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
        EXPECT_TRUE(at > 0 && text[at - 1] == '\r') << "bare LF at byte " << at;
    }
}

TEST(DemoPackageTest, AnnouncesTheFourFixtureFontsWithTheirPatches) {
    const auto resources = LoadPackageFolder(kDemoPackageFolder);
    CResFileCtrl manifest(resources);
    manifest.Load();
    EXPECT_EQ(manifest.m_maxNum, 4);
    ASSERT_EQ(manifest.m_count, 4);
    for (int i = 0; i < 4; ++i) {
        const auto& entry = manifest.m_entries[static_cast<size_t>(i)];
        SCOPED_TRACE(entry.fontFileName);
        // Entries keep the manifest's order and their patch ids run on without gaps: entry 0 has
        // 2001, entry 3 has 2004.
        EXPECT_EQ(entry.patchResId, 2001 + i);
        EXPECT_TRUE(entry.patchFileName.ends_with(".pa"));
        EXPECT_TRUE(TestFileExists(FixtureFontPath("old", StemOf(entry.fontFileName))));
    }
}

TEST(DemoPackageTest, EachPatchCarriesTheDigestOfItsNewReleaseAndTheIdentityOfItsOld) {
    const auto resources = LoadPackageFolder(kDemoPackageFolder);
    CResFileCtrl manifest(resources);
    manifest.Load();
    ASSERT_EQ(manifest.m_count, 4);
    for (const auto& entry : manifest.m_entries) {
        SCOPED_TRACE(entry.fontFileName);
        // The digest resource shares the patch's id and differs in its type, so one id leads to
        // both.
        const auto sum =
            resources.LookupResource(kSumResourceType, static_cast<uint16_t>(entry.patchResId));
        ASSERT_TRUE(sum);
        std::string reason;
        // The digest is recomputed from the new release's font file, so replacing that fixture
        // without its digest file fails here.
        EXPECT_EQ(DecodeRevisedFontSum(*sum, &reason),
                  ComputeRevisedFontDigest(ReadFixtureFont("new", StemOf(entry.fontFileName))))
            << reason;
        // The catalogue's target takes the identity from there.
        const std::optional<TargetFontInfo> target = ReadTargetFontInfo(entry, resources);
        ASSERT_TRUE(target);
        EXPECT_EQ(target->oldReleaseIdentity,
                  ComputeReleaseIdentity(ReadFixtureFont("old", StemOf(entry.fontFileName))));
        // Two missing identities would compare equal above, so this also requires that an identity
        // was found.
        EXPECT_TRUE(target->oldReleaseIdentity);
    }
}

TEST(DemoPackageTest, StartTextNamesFourFontsOnIndentedLines) {
    const auto resources = LoadPackageFolder(kDemoPackageFolder);
    CResFileCtrl manifest(resources);
    manifest.Load();
    const std::string text = manifest.GetStartDialogText();
    // regex_match must cover the whole text: one line containing a 4, an empty line, then exactly
    // four font lines, each starting with two ideographic spaces (U+3000) and ending in LF. The
    // order of the fonts is left open.
    const std::regex expected(
        "[^\n]*4[^\n]*\n\n(\u3000\u3000・Example (Sans|Serif) (Regular|Bold)\n){4}");
    EXPECT_TRUE(std::regex_match(text, expected)) << text;
}

TEST(DemoPackageTest, HasFourFiveDigitDownloadIds) {
    const auto ids = ReadDownloadIds(LoadPackageFolder(kDemoPackageFolder));
    ASSERT_EQ(ids.size(), 4u);
    // regex_match needs the whole id to match, so four or six digits fail, as does a stray CR left
    // on the line.
    for (const auto& id : ids) EXPECT_TRUE(std::regex_match(id, std::regex("[0-9]{5}"))) << id;
}

}  // namespace

}  // namespace tovrel
