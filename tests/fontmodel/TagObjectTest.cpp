/*
 * Checks how one directory record is turned into a table object that points into the font image,
 * and which table tags are accepted. SetDirectoryEntry reads the record at a given offset and
 * returns 1 when the table, padded to a multiple of 4, lies inside the image; otherwise it returns
 * 0 and leaves the object empty. The last test reads the header of each fixture font and uses its
 * numTables to walk the directory.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fontmodel/AcceptedTableTags.h"
#include "fontmodel/ByteOrder.h"
#include "fontmodel/OpenTypeHeader.h"
#include "fontmodel/TagObject.h"
#include "support/ByteVectorBuilder.h"
#include "support/FixtureFonts.h"

namespace tovrel {

namespace {

// A file whose one directory record describes a table of `length` bytes at `offset`; the
// file is `fileLength` bytes long.
std::vector<uint8_t> FileWithRecord(uint32_t offset, uint32_t length, size_t fileLength) {
    // The header takes 12 bytes and the record 16, so a table can start at 28 at the earliest.
    std::vector<uint8_t> image = CByteVectorBuilder()
                                     .Text("OTTO")         // 0: sfntVersion
                                     .U16s({1, 16, 0, 0})  // 4: numTables, search fields
                                     .Text("head")         // 12: tag
                                     .U32(0x12345678)      // 16: checkSum
                                     .U32(offset)          // 20: offset
                                     .U32(length)          // 24: length
                                     .Build();
    // Adds zeros when fileLength is above 28 and cuts the record itself when it is below.
    image.resize(fileLength, 0);
    return image;
}

TEST(TagObjectTest, SetDirectoryEntryReadsRecord) {
    // A length of 54 is padded to 56, and the file ends exactly where the padding does.
    const std::vector<uint8_t> image = FileWithRecord(28, 54, 28 + 56);
    CTagObject table;
    ASSERT_EQ(table.SetDirectoryEntry(kKindHeadTable, DirectoryRecordOffset(0), image), 1);
    EXPECT_EQ(std::string(table.tag.begin(), table.tag.end()), "head");
    EXPECT_STREQ(table.tagName.data(), "head");
    EXPECT_EQ(table.checkSum, 0x12345678u);
    EXPECT_EQ(table.offset, 28u);
    EXPECT_EQ(table.length, 54u);
    EXPECT_EQ(table.paddedLength, 56u);
    // The object points into the image and holds no copy, so the image must outlive it and must
    // not be reallocated.
    EXPECT_EQ(table.data, image.data() + 28);
    EXPECT_TRUE(table.newData.empty());
    EXPECT_EQ(table.newLength, 0u);
}

TEST(TagObjectTest, SetDirectoryEntryRefusesTablesOutsideImage) {
    // The first file is one byte short of the 28 that the record needs. In the padding case the
    // table ends at 82 but its padding at 84. In 32 bits 0xFFFFFFFF + 3 wraps to 2, and 0xFFFFFFF0
    // + 0x20 wraps to 0x10, so both would seem to fit if the overflow were ignored.
    const struct {
        const char* name;
        std::vector<uint8_t> image;
        size_t entryOffset;
    } cases[] = {
        {"record cut short", FileWithRecord(28, 4, 27), DirectoryRecordOffset(0)},
        {"record past the end", FileWithRecord(28, 4, 32), DirectoryRecordOffset(1)},
        {"padding past the end", FileWithRecord(28, 54, 28 + 54), DirectoryRecordOffset(0)},
        {"offset past the end", FileWithRecord(100, 0, 64), DirectoryRecordOffset(0)},
        {"length wraps when padded", FileWithRecord(28, 0xFFFFFFFF, 64), DirectoryRecordOffset(0)},
        {"offset + length wraps", FileWithRecord(0xFFFFFFF0, 0x20, 64), DirectoryRecordOffset(0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTagObject table;
        EXPECT_EQ(table.SetDirectoryEntry(kKindTable, c.entryOffset, c.image), 0);
        // These are the values of a new object, so a refused record leaves no partial result.
        EXPECT_EQ(table.data, nullptr);
        EXPECT_EQ(table.length, 0u);
        EXPECT_EQ(table.tagName[0], '\0');
    }
}

TEST(TagObjectTest, EmptyTableAtEndOfImageIsInside) {
    // The offset equals the file size, which is allowed because an empty table takes no bytes from
    // there.
    const std::vector<uint8_t> image = FileWithRecord(28, 0, 28);
    CTagObject table;
    EXPECT_EQ(table.SetDirectoryEntry(kKindTable, DirectoryRecordOffset(0), image), 1);
    EXPECT_EQ(table.paddedLength, 0u);
}

TEST(AcceptedTableTagsTest, ExactCaseSensitiveMatch) {
    for (std::string_view tag :
         {"BASE", "CFF ", "GPOS", "GSUB", "OS/2", "VORG", "cmap", "head", "hhea", "hmtx", "maxp",
          "name", "post", "vhea", "vmtx", "EBDT", "EBLC"}) {
        EXPECT_TRUE(IsAcceptedTableTag(tag)) << tag;
    }
    // Tags are four characters, so "CFF" without its trailing space is refused, as are other
    // letter cases and tags that are not in the list.
    for (std::string_view tag : {"CFF", "CFF2", "cff ", "os/2", "DSIG", "glyf", "HEAD", ""}) {
        EXPECT_FALSE(IsAcceptedTableTag(tag)) << tag;
    }
}

TEST(TagObjectTest, FixtureFontsReadTableByTable) {
    for (std::string_view release : {"old", "new", "customer"}) {
        for (std::string_view name : kFixtureFontNames) {
            SCOPED_TRACE(std::string(release) + "/" + std::string(name));
            const std::vector<uint8_t> image = ReadFixtureFont(release, name);
            COpenTypeHeader header;
            ASSERT_EQ(header.ReadOffsetTable(image), 1);
            EXPECT_EQ(header.numTables, 15);
            for (size_t i = 0; i < header.numTables; ++i) {
                CTagObject table;
                ASSERT_EQ(table.SetDirectoryEntry(kKindTable, DirectoryRecordOffset(i), image), 1);
                // Comes after the entry is read because the message uses the tag name taken from
                // it.
                SCOPED_TRACE(table.tagName.data());
                EXPECT_TRUE(IsAcceptedTableTag(table.tagName.data()));
                // 'head' is summed with its checkSumAdjustment taken as zero.
                if (std::string_view(table.tagName.data()) != "head") {
                    // The bytes of the table must sum to the value in its directory record, which
                    // ties the data pointer and the length to the right table.
                    EXPECT_EQ(CalcTableCheckSum(table.data, table.length), table.checkSum);
                }
            }
        }
    }
}

}  // namespace

}  // namespace tovrel
