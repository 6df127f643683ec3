/*
 * Feeds hand-built font headers to COpenTypeHeader::ReadOffsetTable. One helper makes the smallest
 * file that is accepted, and the refusal cases change its version or its size, so each differs
 * from a good file in a single respect or is far too short.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "fontmodel/OpenTypeHeader.h"
#include "support/ByteVectorBuilder.h"

namespace tovrel {

namespace {

// An offset table announcing one table, followed by its directory record.
std::vector<uint8_t> OneTableFile(uint32_t sfntVersion) {
    // The record describes an empty table at offset 28, which is the end of the file: 12 bytes of
    // offset table and 16 of record.
    return CByteVectorBuilder()
        .U32(sfntVersion)  // 0: sfntVersion
        .U16(1)            // 4: numTables
        .U16(16)           // 6: searchRange
        .U16(0)            // 8: entrySelector
        .U16(0)            // 10: rangeShift
        .Text("head")      // 12: directory record 0: tag
        .U32s({0, 28, 0})  // 16:   checkSum, offset, length
        .Build();
}

TEST(OpenTypeHeaderTest, ReadsOffsetTableOfCffFont) {
    COpenTypeHeader header;
    // 0x4F54544F is the tag "OTTO" read as a big-endian number.
    ASSERT_EQ(header.ReadOffsetTable(OneTableFile(0x4F54544F)), 1);
    EXPECT_EQ(header.fontFormat, kCffFontFormat);
    EXPECT_EQ(header.sfntVersion, 0x4F54544Fu);
    EXPECT_EQ(header.numTables, 1);
    EXPECT_EQ(header.searchRange, 16);
    EXPECT_EQ(header.entrySelector, 0);
    EXPECT_EQ(header.rangeShift, 0);
}

TEST(OpenTypeHeaderTest, RefusesOtherFilesAndLeavesFieldsUnread) {
    std::vector<uint8_t> truncatedDirectory = OneTableFile(0x4F54544F);
    // 27 bytes remain, one fewer than the announced single record needs.
    truncatedDirectory.pop_back();
    const struct {
        const char* name;
        std::vector<uint8_t> image;
    } cases[] = {
        {"TrueType outlines", OneTableFile(0x00010000)},
        {"font collection", OneTableFile(0x74746366)},
        {"empty file", {}},
        {"shorter than the offset table", CByteVectorBuilder().Text("OTTO").U16(0).Build()},
        {"directory record cut short", truncatedDirectory},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new header for each case, so the -1 and 0 checked below are its initial values and not
        // left from an earlier read.
        COpenTypeHeader header;
        EXPECT_EQ(header.ReadOffsetTable(c.image), 0);
        EXPECT_EQ(header.fontFormat, -1);
        EXPECT_EQ(header.numTables, 0);
    }
}

}  // namespace

}  // namespace tovrel
