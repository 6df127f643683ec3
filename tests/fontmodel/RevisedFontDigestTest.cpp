/*
 * Checks a font digest that is meant to come out the same for copies of one font release that
 * differ in a serial string. FindPerCopyBytes gives the byte ranges that may differ between
 * copies, and ComputeRevisedFontDigest hashes the image as if those ranges were zero. The tests
 * pin the ranges on a small built font, compare fixture releases with their customer copies,
 * rebuild the digest by hand, and feed in damaged images. Both functions report an unreadable font
 * as an empty optional, while a readable font with nothing to ignore yields an empty list of
 * ranges.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fontmodel/RevisedFontDigest.h"
#include "support/ByteVectorBuilder.h"
#include "support/FixtureFonts.h"
#include "support/FontImageBuilder.h"

namespace tovrel {

namespace {

// Ranges are half-open: a range at offset 32 of length 4 covers positions 32 to 35, and 36 is
// outside it.
bool IsPerCopy(const std::vector<FileRange>& ranges, size_t position) {
    for (const FileRange& range : ranges) {
        if (position >= range.offset && position < range.offset + range.length) return true;
    }
    return false;
}

// A small font whose Macintosh and Windows nameID 13 strings stand next to each other, after
// a nameID 1 string.
struct SmallFont {
    // The order of the AddTable calls fixes the indexes used below: 'head' is table 0 and 'name'
    // is table 1.
    SmallFont()
        : builder(CFontImageBuilder()
                      .AddTable("head", MakeHeadTable(0x00010000))
                      .AddTable("name", MakeNameTable({{1, 0, 0, 1, "Sans"},
                                                       {1, 0, 0, 13, "serial 7"},
                                                       {3, 1, 0x409, 13, Utf16BigEndian("s7")}}))),
          image(builder.Build()) {}

    // Must be declared before image, because members are initialised in declaration order and
    // image is built from builder.
    CFontImageBuilder builder;
    std::vector<uint8_t> image;
    // Name table: 6-byte header, 3 records of 12 bytes, then "Sans", "serial 7", "s7" (UTF-16).
    size_t SerialStrings() const { return builder.TableOffset(1) + 6 + 36 + 4; }
};

TEST(RevisedFontDigestTest, PerCopyBytesAreTheSerialsAndTheirTwoChecksums) {
    const SmallFont font;
    const std::optional<std::vector<FileRange>> ranges = FindPerCopyBytes(font.image);
    ASSERT_TRUE(ranges);
    // The vectors compare in order, so the ranges must come sorted by offset, with touching ones
    // merged. The first is at 12 + 16 + 4 = 32: past the 12-byte header and one 16-byte record,
    // then 4 bytes into the second. The last joins 8 bytes of "serial 7" with 4 bytes of "s7" in
    // UTF-16.
    const std::vector<FileRange> expected = {
        {12 + 16 * 1 + 4, 4},                  // the 'name' directory record's checksum
        {font.builder.TableOffset(0) + 8, 4},  // 'head' checkSumAdjustment
        {font.SerialStrings(), 8 + 4},         // both nameID 13 strings, joined
    };
    EXPECT_EQ(*ranges, expected);
}

TEST(RevisedFontDigestTest, CopiesOfOneReleaseShareTheDigestAndNothingElseIsIgnored) {
    for (std::string_view name : kFixtureFontNames) {
        SCOPED_TRACE(std::string(name));
        const std::vector<uint8_t> release = ReadFixtureFont("old", name);
        const std::vector<uint8_t> copy = ReadFixtureFont("customer", name);
        const std::optional<std::vector<FileRange>> ranges = FindPerCopyBytes(release);
        ASSERT_TRUE(ranges);
        ASSERT_EQ(copy.size(), release.size());
        // The ranges come from the release, so a differing byte outside them fails here and names
        // its position before the digests are compared.
        for (size_t i = 0; i < release.size(); ++i) {
            if (copy[i] != release[i]) {
                ASSERT_TRUE(IsPerCopy(*ranges, i)) << "byte " << i;
            }
        }
        const std::optional<RevisedFontDigest> digest = ComputeRevisedFontDigest(release);
        ASSERT_TRUE(digest);
        EXPECT_EQ(digest->length, release.size());
        EXPECT_EQ(ComputeRevisedFontDigest(copy), digest);
        EXPECT_NE(ComputeRevisedFontDigest(ReadFixtureFont("new", name)), digest);

        // Any other byte changes the digest; the per-copy bytes, whatever they hold, do not.
        std::vector<uint8_t> scrambled = release;
        // The ranges hold no table offsets or lengths, so overwriting them leaves the font
        // readable and the same ranges are found again.
        for (size_t i = 0; i < release.size(); ++i) {
            if (IsPerCopy(*ranges, i)) scrambled[i] = static_cast<uint8_t>(i * 7 + 1);
        }
        EXPECT_EQ(ComputeRevisedFontDigest(scrambled), digest);
        // Samples one byte in 97 to keep the number of full digests small.
        for (size_t i = 0; i < release.size(); i += 97) {
            if (IsPerCopy(*ranges, i)) continue;
            std::vector<uint8_t> flipped = release;
            flipped[i] ^= 0x01;
            std::optional<RevisedFontDigest> changed = ComputeRevisedFontDigest(flipped);
            // A flipped bit may land in the directory or the 'name' records and make the font
            // unreadable. Having no digest is then a valid answer, so the comparison is made just
            // when there is one.
            if (changed) {
                EXPECT_NE(changed, digest) << "byte " << i;
            }
        }
    }
}

TEST(RevisedFontDigestTest, DigestIsTheHashOfTheFileWithItsPerCopyBytesZeroed) {
    const SmallFont font;
    std::vector<uint8_t> zeroed = font.image;
    const std::vector<FileRange> ranges = FindPerCopyBytes(font.image).value();
    for (const FileRange& range : ranges) {
        std::fill_n(zeroed.begin() + static_cast<ptrdiff_t>(range.offset), range.length, 0);
    }
    CDigest128 whole;
    whole.Update(zeroed);
    // The digest pairs the file length with the hash, so both parts have to match.
    EXPECT_EQ(ComputeRevisedFontDigest(font.image),
              (RevisedFontDigest{font.image.size(), whole.Finish()}));
}

TEST(RevisedFontDigestTest, FontsWhoseDirectoryOrTablesDoNotReadHaveNoDigest) {
    const SmallFont font;
    // Offsets of the two directory records: 'head' is the first, at 12, and 'name' the second, at
    // 28. Within a record the table offset is at +8 and the length at +12.
    const size_t nameRecord = 12 + 16, headRecord = 12;
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>*)> damage;
    };
    // Each case damages its own fresh copy of the image. Cutting the file to 28 bytes leaves the
    // header and one of the two records it announces.
    const Case cases[] = {
        {"not OTTO", [](auto* image) { (*image)[0] = 0; }},
        {"directory cut short", [](auto* image) { image->resize(12 + 16); }},
        {"'name' past the end",
         [&](auto* image) {
             // The table now starts 2 bytes before the end of the image, too late for even its
             // 6-byte header.
             auto offset = BigEndianBytes(image->size() - 2, 4);
             std::copy(offset.begin(), offset.end(), image->begin() + nameRecord + 8);
         }},
        {"nameID 13 string outside 'name'",
         [&](auto* image) {
             // The second record's string offset (record at 6 + 12, offset field at +10).
             (*image)[font.builder.TableOffset(1) + 6 + 12 + 10] = 0xF0;
         }},
        {"'head' shorter than checkSumAdjustment",
         [&](auto* image) {
             // checkSumAdjustment takes bytes 8 to 11 of 'head', so a length of 10 ends in the
             // middle of it.
             auto length = BigEndianBytes(10, 4);
             std::copy(length.begin(), length.end(), image->begin() + headRecord + 12);
         }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        std::vector<uint8_t> image = font.image;
        each.damage(&image);
        EXPECT_FALSE(FindPerCopyBytes(image));
        EXPECT_FALSE(ComputeRevisedFontDigest(image));
    }
}

TEST(RevisedFontDigestTest, FontWithoutHeadOrNameHashesWhole) {
    const std::vector<uint8_t> image = CFontImageBuilder().AddTable("cmap", {1, 2, 3, 4}).Build();
    // Missing tables are not an error: the list is present but empty, and the hash covers the
    // image as it stands.
    const std::optional<std::vector<FileRange>> ranges = FindPerCopyBytes(image);
    ASSERT_TRUE(ranges);
    EXPECT_TRUE(ranges->empty());
    CDigest128 whole;
    whole.Update(image);
    EXPECT_EQ(ComputeRevisedFontDigest(image)->hash, whole.Finish());
}

}  // namespace

}  // namespace tovrel
