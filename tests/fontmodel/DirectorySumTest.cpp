#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "fontmodel/ByteOrder.h"
#include "fontmodel/ByteReader.h"
#include "fontmodel/DirectorySum.h"
#include "fontmodel/OpenTypeFormat.h"

namespace tovrel {

namespace {

// A table to lay out: its length and the zero bytes between the end of the one before (or of
// the directory) and its start.
struct TableShape {
    uint32_t length;
    uint32_t gap;
};

// A file of the given tables, filled with pseudo-random bytes, laid out in order over zeros,
// each directory record holding its table's checksum; then `trailing` zero bytes. The image
// holds one spare zero word past the file's length.
struct LaidOutFile {
    std::vector<uint8_t> image;
    uint32_t length = 0;
};

LaidOutFile LayOut(const std::vector<TableShape>& shapes, uint32_t trailing, uint32_t seed) {
    const uint16_t numTables = static_cast<uint16_t>(shapes.size());
    size_t end = DirectoryRecordOffset(numTables);
    LaidOutFile file;
    file.image.resize(end);
    for (size_t i = 0; i < end; ++i) file.image[i] = static_cast<uint8_t>(i * 7 + 1);
    CByteWriter header(file.image.data(), file.image.size());
    EXPECT_TRUE(header.WriteNumberAt(4, numTables));
    for (size_t i = 0; i < shapes.size(); ++i) {
        const size_t offset = end + shapes[i].gap;
        file.image.resize(offset + shapes[i].length + 4, 0);
        for (size_t at = offset; at < offset + shapes[i].length; ++at) {
            seed = seed * 1103515245u + 12345u;
            file.image[at] = static_cast<uint8_t>(seed >> 24);
        }
        CByteWriter writer(file.image.data(), file.image.size());
        const size_t record = DirectoryRecordOffset(i);
        EXPECT_TRUE(
            writer.WriteNumberAt(record + kRecordCheckSumOffset,
                                 CalcTableCheckSum(file.image.data() + offset, shapes[i].length)) &&
            writer.WriteNumberAt(record + kRecordTableOffsetOffset,
                                 static_cast<uint32_t>(offset)) &&
            writer.WriteNumberAt(record + kRecordTableLengthOffset, shapes[i].length));
        end = offset + shapes[i].length;
    }
    file.length = static_cast<uint32_t>(end + trailing);
    file.image.resize(file.length + 4, 0);
    return file;
}

}  // namespace

// Every table length around a few words, after gaps that keep each table on a word, with and
// without zeros past the last table: the sum from the directory is the sum of the bytes.
TEST(DirectorySumTest, EqualsTheSumOfTheBytesAtEveryLength) {
    uint32_t seed = 1;
    for (uint32_t first = 0; first <= 13; ++first) {
        for (uint32_t second = 0; second <= 13; ++second) {
            for (uint32_t trailing = 0; trailing <= 5; ++trailing) {
                const uint32_t gap = (4 - (first % 4)) % 4 + 4 * (second % 2);
                const LaidOutFile file =
                    LayOut({{first, 0}, {second, gap}, {4 * 70 + second, (4 - second % 4) % 4}},
                           trailing, ++seed);
                EXPECT_EQ(SumFileFromDirectory(file.image, file.length, 3),
                          CalcTableCheckSum(file.image.data(), file.length))
                    << "lengths " << first << ", " << second << ", trailing " << trailing;
            }
        }
    }
    const LaidOutFile none = LayOut({}, 3, 0);
    EXPECT_EQ(SumFileFromDirectory(none.image, none.length, 0),
              CalcTableCheckSum(none.image.data(), none.length));
}

// Where the tables' words would not be the file's, the directory says nothing of the sum.
TEST(DirectorySumTest, AnswersNothingWhereTablesDoNotLineUpWithTheFile) {
    for (uint32_t gap = 1; gap <= 3; ++gap) {  // a table off a word
        const LaidOutFile file = LayOut({{8, 0}, {6, gap}}, 0, gap);
        EXPECT_FALSE(SumFileFromDirectory(file.image, file.length, 2)) << "gap " << gap;
    }
    LaidOutFile file = LayOut({{8, 0}, {8, 0}}, 0, 5);
    EXPECT_FALSE(SumFileFromDirectory(file.image, file.length - 1, 2));  // past the length
    EXPECT_FALSE(SumFileFromDirectory(file.image, 20, 2));  // the directory past the length
    EXPECT_FALSE(SumFileFromDirectory(std::span(file.image).first(40), file.length, 2));
    CByteWriter writer(file.image.data(), file.image.size());
    const size_t secondOffset = DirectoryRecordOffset(1) + kRecordTableOffsetOffset;
    ASSERT_TRUE(writer.WriteNumberAt(secondOffset, uint32_t{DirectoryRecordOffset(2) + 4}));
    EXPECT_FALSE(SumFileFromDirectory(file.image, file.length, 2));  // overlapping tables
    ASSERT_TRUE(writer.WriteNumberAt(secondOffset, uint32_t{DirectoryRecordOffset(1)}));
    EXPECT_FALSE(SumFileFromDirectory(file.image, file.length, 2));  // in the directory
}

}  // namespace tovrel
