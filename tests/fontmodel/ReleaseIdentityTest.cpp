/*
 * Checks how a font is matched against a known release. An identity is computed from the old
 * release's image, then a candidate's directory and tables are compared with it, giving a list of
 * differences that the tests turn into short texts. The last test goes below that level and
 * compares digests of single 'name' tables.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fontmodel/ReleaseIdentity.h"
#include "support/FixtureFonts.h"
#include "support/FontImageBuilder.h"
#include "support/ReleaseVariants.h"

namespace tovrel {

namespace {

// Gives texts such as "length CFF " that can be compared with the expected lists. A search-field
// difference belongs to the header, so it carries no tag.
std::string Describe(const IdentityDifference& difference) {
    switch (difference.kind) {
        case IdentityDifferenceKind::SearchFields:
            return "search fields";
        case IdentityDifferenceKind::ExtraTable:
            return "extra " + TagText(difference.tag);
        case IdentityDifferenceKind::MissingTable:
            return "missing " + TagText(difference.tag);
        case IdentityDifferenceKind::TableLength:
            return "length " + TagText(difference.tag);
        case IdentityDifferenceKind::TableContent:
            return "content " + TagText(difference.tag);
    }
    return "?";
}

// The image must have a readable directory, as it is dereferenced for the comparison. The order of
// the differences is kept, and the expected lists depend on it.
std::vector<std::string> Differences(const ReleaseIdentity& release,
                                     const std::vector<uint8_t>& image, bool firstOnly) {
    const std::optional<FontDirectory> directory = ReadFontDirectory(image);
    EXPECT_TRUE(directory);
    std::vector<std::string> described;
    for (const IdentityDifference& each :
         CompareWithRelease(release, *directory, ImageTableReader(image), firstOnly)) {
        described.push_back(Describe(each));
    }
    return described;
}

TEST(ReleaseIdentityTest, CopiesAreTheReleaseAndLookAlikesNameTheTablesThatDiffer) {
    for (std::string_view name : kFixtureFontNames) {
        const std::optional<ReleaseIdentity> release =
            ComputeReleaseIdentity(ReadFixtureFont("old", name));
        ASSERT_TRUE(release);
        for (const ReleaseVariant& variant : OldReleaseVariants(name)) {
            SCOPED_TRACE(std::string(name) + ": " + variant.what);
            EXPECT_EQ(Differences(*release, variant.image, false), variant.differences);
            const std::vector<std::string> first = Differences(*release, variant.image, true);
            // With firstOnly the result must be the head of the full list: one entry, or none when
            // the variant still counts as the release, where begin + 0 gives an empty range.
            const std::vector<std::string> expectedFirst(
                variant.differences.begin(),
                variant.differences.begin() + (variant.differences.empty() ? 0 : 1));
            EXPECT_EQ(first, expectedFirst);
        }
        EXPECT_FALSE(Differences(*release, ReadFixtureFont("new", name), true).empty());
    }
}

// The table set and lengths come from the directory: a look-alike they tell apart is refused
// before any table is read.
TEST(ReleaseIdentityTest, DirectoryDifferencesNeedNoTableRead) {
    const std::vector<uint8_t> image = ReadFixtureFont("old", kFixtureFontNames[0]);
    const std::optional<ReleaseIdentity> release = ComputeReleaseIdentity(image);
    ASSERT_TRUE(release);
    // Only this parsed copy of the directory is altered; the image and the identity computed from
    // it stay as they were.
    FontDirectory font = *ReadFontDirectory(image);
    font.tables[1].length += 4;  // 'CFF '
    // Stands in for the table reader and fails the test on the first call, naming the table that
    // was asked for.
    const TableBytesReader refuse = [](const DirectoryTable& table) {
        ADD_FAILURE() << "read " << TagText(table.tag);
        return std::optional<std::span<const uint8_t>>();
    };
    const std::vector<IdentityDifference> differences =
        CompareWithRelease(*release, font, refuse, true);
    ASSERT_EQ(differences.size(), 1u);
    EXPECT_EQ(Describe(differences[0]), "length CFF ");
}

// What the 'name' table's identity covers: everything but the nameID 13 strings, their lengths
// and where strings are stored.
TEST(ReleaseIdentityTest, NameTableIdentityLeavesOutOnlySerialsAndPlacement) {
    const auto identity = [](const std::vector<NameEntry>& entries) {
        return ComputeTableIdentityDigest({'n', 'a', 'm', 'e'}, MakeNameTable(entries));
    };
    // The fourth number of an entry is its nameID, so the last two entries are the serial records.
    const std::vector<NameEntry> release = {
        {1, 0, 0, 4, "Sans"}, {1, 0, 0, 13, "serial 7"}, {3, 1, 0x409, 13, "s7"}};
    // In the first case one serial grows from 8 to 11 characters and the other becomes empty, yet
    // the identity must hold. The last two show that a serial record still counts through its IDs
    // and its presence, though its string does not.
    const struct {
        const char* what;
        std::vector<NameEntry> entries;
        bool same;
    } cases[] = {
        {"other serials of other lengths",
         {{1, 0, 0, 4, "Sans"}, {1, 0, 0, 13, "serial 1234"}, {3, 1, 0x409, 13, ""}},
         true},
        {"another full name", {{1, 0, 0, 4, "Sanz"}, release[1], release[2]}, false},
        {"a serial record's IDs changed", {release[0], release[1], {3, 1, 0x411, 13, "s7"}}, false},
        {"a serial record left out", {release[0], release[1]}, false},
    };
    // Checked first because two digests that both failed could compare equal, and the case
    // expected to match would then pass without proving anything.
    ASSERT_TRUE(identity(release));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(identity(c.entries) == identity(release), c.same);
    }
}

}  // namespace

}  // namespace tovrel
