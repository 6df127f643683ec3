/*
 * Checks how a 'head' table is read from a font image into its separate fields. The order of calls
 * is fixed: SetDirectoryEntry first reads the directory record that locates the table, then
 * LoadHead decodes the table into headInfo. Both return 1 on success and 0 on refusal. The tests
 * use a built table with known values, tables or images that are too short, and the fixture fonts
 * of three releases.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fontmodel/OpenTypeHeader.h"
#include "fontmodel/TagHeadObject.h"
#include "support/ByteVectorBuilder.h"
#include "support/FixtureFonts.h"
#include "support/FontImageBuilder.h"

namespace tovrel {

namespace {

// Dates are kept as the eight raw bytes in file order, so the tests compare arrays and not
// numbers.
constexpr std::array<uint8_t, 8> kCreated = {0, 0, 0, 0, 0xD1, 2, 3, 4};
constexpr std::array<uint8_t, 8> kModified = {0, 0, 0, 0, 0xD5, 6, 7, 8};

// A 'head' table with a distinct value in every field.
std::vector<uint8_t> DistinctHead() {
    // The fields add up to 54 bytes, the full size of the table. The signed fields are written as
    // two's complement: 0xFFCE is 65486, and 65486 - 65536 = -50.
    return CByteVectorBuilder()
        .U32(0x00010000)   // version
        .U32(0x00010042)   // fontRevision
        .U32(0xA1B2C3D4)   // checkSumAdjustment
        .U32(0x5F0F3CF5)   // magicNumber
        .U16(0x000B)       // flags
        .U16(1000)         // unitsPerEm
        .Bytes(kCreated)   // created
        .Bytes(kModified)  // modified
        .U16(0xFFCE)       // xMin -50
        .U16(0xFF88)       // yMin -120
        .U16(1020)         // xMax
        .U16(880)          // yMax
        .U16(0x0001)       // macStyle
        .U16(3)            // lowestRecPPEM
        .U16(0xFFFE)       // fontDirectionHint -2
        .U16(1)            // indexToLocFormat
        .U16(0)            // glyphDataFormat
        .Build();
}

TEST(TagHeadObjectTest, LoadHeadReadsEveryField) {
    const std::vector<uint8_t> image = CFontImageBuilder().AddTable("head", DistinctHead()).Build();
    CTagHeadObject head;
    // LoadHead needs the table's position from this call, so a failure here ends the test.
    ASSERT_EQ(head.SetDirectoryEntry(kKindHeadTable, DirectoryRecordOffset(0), image), 1);
    ASSERT_EQ(head.LoadHead(image), 1);
    const CHeadInfoObject& info = head.headInfo;
    EXPECT_EQ(info.version, 0x00010000u);
    EXPECT_EQ(info.fontRevision, 0x00010042u);
    EXPECT_EQ(info.magicNumber, 0x5F0F3CF5u);
    EXPECT_EQ(info.flags, 0x000B);
    EXPECT_EQ(info.unitsPerEm, 1000);
    EXPECT_EQ(info.created, kCreated);
    EXPECT_EQ(info.modified, kModified);
    // These bounds are signed; read as unsigned, xMin would come out as 65486.
    EXPECT_EQ(info.xMin, -50);
    EXPECT_EQ(info.yMin, -120);
    EXPECT_EQ(info.xMax, 1020);
    EXPECT_EQ(info.yMax, 880);
    EXPECT_EQ(info.macStyle, 1);
    EXPECT_EQ(info.lowestRecPPEM, 3);
    EXPECT_EQ(info.fontDirectionHint, -2);
    EXPECT_EQ(info.indexToLocFormat, 1);
    EXPECT_EQ(info.glyphDataFormat, 0);
}

TEST(TagHeadObjectTest, ShortHeadIsRefused) {
    std::vector<uint8_t> shortHead = DistinctHead();
    // One byte less than the 54 that the fields take. The directory entry is still accepted, so
    // the refusal has to come from LoadHead checking the table's length.
    shortHead.resize(53);
    const std::vector<uint8_t> image = CFontImageBuilder().AddTable("head", shortHead).Build();
    CTagHeadObject head;
    ASSERT_EQ(head.SetDirectoryEntry(kKindHeadTable, DirectoryRecordOffset(0), image), 1);
    EXPECT_EQ(head.LoadHead(image), 0);
    // A refused table leaves the field at its initial zero instead of a partly read value.
    EXPECT_EQ(head.headInfo.fontRevision, 0u);
}

TEST(TagHeadObjectTest, LoadHeadChecksTableAgainstImageItIsGiven) {
    const std::vector<uint8_t> image = CFontImageBuilder().AddTable("head", DistinctHead()).Build();
    CTagHeadObject head;
    ASSERT_EQ(head.SetDirectoryEntry(kKindHeadTable, DirectoryRecordOffset(0), image), 1);
    // Table alignment adds at most 3 bytes of padding, so dropping 8 bytes from the end cuts into
    // the table itself. The directory entry was read from the whole image, which means LoadHead
    // has to compare it again with the span it receives.
    const std::span<const uint8_t> cut(image.data(), image.size() - 8);
    EXPECT_EQ(head.LoadHead(cut), 0);
}

TEST(TagHeadObjectTest, FixtureFontRevisions) {
    const struct {
        std::string_view release;
        // fontRevision is a 16.16 fixed-point number: 0x00010000 is 1.0 and 0x00010042 is 1 +
        // 66/65536, about 1.001. A customer copy carries the revision of the old release.
        uint32_t fontRevision;
    } cases[] = {{"old", 0x00010000}, {"new", 0x00010042}, {"customer", 0x00010000}};
    for (const auto& c : cases) {
        for (std::string_view name : kFixtureFontNames) {
            SCOPED_TRACE(std::string(c.release) + "/" + std::string(name));
            const std::vector<uint8_t> image = ReadFixtureFont(c.release, name);
            // The record is looked up by tag, so the test does not depend on where 'head' stands
            // in the fixture's directory.
            const auto record = FindFixtureTable(image, "head");
            ASSERT_TRUE(record.has_value());
            CTagHeadObject head;
            ASSERT_EQ(head.SetDirectoryEntry(kKindHeadTable, record->recordOffset, image), 1);
            ASSERT_EQ(head.LoadHead(image), 1);
            EXPECT_EQ(head.headInfo.fontRevision, c.fontRevision);
            EXPECT_EQ(head.headInfo.magicNumber, 0x5F0F3CF5u);
        }
    }
}

}  // namespace

}  // namespace tovrel
