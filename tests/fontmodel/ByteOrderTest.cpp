/*
 * Checks the arithmetic that font parsing rests on: byte reversal, rounding to four bytes, table
 * checksums and bounds-checked reading. Small cases are compared with numbers worked out by hand.
 * The two sweeps instead compare the checksum functions with a plain word-by-word sum and with a
 * zero-padded copy, over many lengths and all four alignments. Both sweeps use fixed byte
 * patterns, so a failure repeats on the next run.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

#include "fontmodel/ByteOrder.h"
#include "fontmodel/ByteReader.h"

namespace tovrel {

TEST(ByteOrderTest, ReverseBytesReadsAndWritesBigEndian) {
    const uint8_t field[4] = {0x00, 0x01, 0x02, 0x03};
    uint32_t host = 0;
    ReverseBytes(&host, field, 4);
    EXPECT_EQ(host, 0x00010203u);
    uint8_t back[4] = {};
    ReverseBytes(back, &host, 4);
    EXPECT_EQ(std::vector<uint8_t>(back, back + 4), std::vector<uint8_t>(field, field + 4));
}

TEST(ByteOrderTest, ReverseBytesInPlaceAndSingleByte) {
    uint8_t bytes[4] = {1, 2, 3, 4};
    // Source and destination are the same array, so a plain forward copy would overwrite bytes 3
    // and 4 before they were read.
    ReverseBytes(bytes, bytes, 4);
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 4), (std::vector<uint8_t>{4, 3, 2, 1}));
    uint8_t one = 0;
    const uint8_t source = 0x7F;
    ReverseBytes(&one, &source, 1);
    EXPECT_EQ(one, 0x7F);
}

TEST(ByteOrderTest, RoundUp4) {
    const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {1, 4}, {3, 4}, {4, 4}, {5, 8}, {54, 56}};
    for (auto [value, expected] : cases) EXPECT_EQ(RoundUp4(value), expected) << value;
}

TEST(ByteOrderTest, PaddedSizeNeverWraps) {
    // The last length needs 33 bits once padded: 0xFFFFFFFD rounds up to 0x100000000, which 32-bit
    // arithmetic would turn into 0.
    const std::pair<uint32_t, uint64_t> cases[] = {
        {0, 0}, {1, 4}, {54, 56}, {0xFFFFFFFC, 0xFFFFFFFC}, {0xFFFFFFFD, 0x100000000}};
    for (auto [length, expected] : cases) EXPECT_EQ(PaddedSize(length), expected) << length;
}

TEST(ByteOrderTest, CalcTableCheckSum) {
    EXPECT_EQ(CalcTableCheckSum(nullptr, 0), 0u);
    // A length of 1 still sums a whole word, so the array must hold four bytes; the one byte
    // counts as the highest of its word.
    const uint8_t single[4] = {0x12, 0, 0, 0};
    EXPECT_EQ(CalcTableCheckSum(single, 1), 0x12000000u);
    // 0xFFFFFFFF + 2 is 0x100000001, and the sum keeps the low 32 bits, 1.
    const uint8_t wraps[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 2};
    EXPECT_EQ(CalcTableCheckSum(wraps, 8), 1u);
    // A 54-byte table sums 14 words: the two bytes past its end take part.
    std::vector<uint8_t> table(56, 0);
    // Byte 54 is the third byte of the last word (52 to 55), so it adds 0x01 << 8.
    table[54] = 0x01;
    EXPECT_EQ(CalcTableCheckSum(table.data(), 54), 0x0100u);
}

// Long runs are summed in blocks of words where the processor allows: every length around the
// block size, at every alignment, and a run long enough to wrap, against the definition.
TEST(ByteOrderTest, CalcTableCheckSumOfLongRunsAtEveryAlignment) {
    // The longest run, 280 bytes from offset 3, ends at byte 283. The spare bytes keep the reading
    // of whole words inside the buffer.
    std::vector<uint8_t> bytes(4 * 70 + 4 + 3);
    uint32_t state = 12345;
    for (uint8_t& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<uint8_t>(state >> 24);
    }
    const auto definition = [](const uint8_t* data, uint32_t length) {
        uint32_t sum = 0;
        for (uint32_t at = 0; at < length; at += 4) {
            // The bytes are widened before the shift, as a byte of 0x80 or more moved up by 24
            // would reach the sign bit of an int.
            sum += (uint32_t{data[at]} << 24) | (uint32_t{data[at + 1]} << 16) |
                   (uint32_t{data[at + 2]} << 8) | data[at + 3];
        }
        return sum;
    };
    for (size_t offset = 0; offset < 4; ++offset) {
        for (uint32_t length = 0; length <= 4 * 70; ++length) {
            EXPECT_EQ(CalcTableCheckSum(bytes.data() + offset, length),
                      definition(bytes.data() + offset, length))
                << "offset " << offset << ", length " << length;
        }
    }
    // 4001 bytes make 1001 words of 0xFFFFFFFF, each of them -1 modulo 2^32. The extra three bytes
    // complete the last word.
    const std::vector<uint8_t> ones(4 * 1000 + 4, 0xFF);
    EXPECT_EQ(CalcTableCheckSum(ones.data(), 4 * 1000 + 1), 0u - 1001u);
}

// The sum of a file as it is read: equal to the table checksum of a copy padded with zeros, at
// every length around whole words and every alignment, whatever lies past the end.
TEST(ByteOrderTest, CalcZeroPaddedCheckSumIsTheSumOfAPaddedCopy) {
    std::vector<uint8_t> bytes(4 * 20 + 3);
    // None of these 83 bytes is zero (37 * i + 11 first gives a zero byte at i = 145), so a sum
    // that took in bytes past the run would differ from the padded copy's.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(37 * i + 11);
    for (size_t offset = 0; offset < 4; ++offset) {
        for (size_t length = 0; length <= 4 * 19; ++length) {
            const std::span<const uint8_t> run = std::span(bytes).subspan(offset, length);
            std::vector<uint8_t> padded(run.begin(), run.end());
            padded.resize((length + 3) / 4 * 4, 0);
            EXPECT_EQ(CalcZeroPaddedCheckSum(run),
                      CalcTableCheckSum(padded.data(), static_cast<uint32_t>(padded.size())))
                << "offset " << offset << ", length " << length;
        }
    }
}

TEST(ByteReaderTest, RefusedReadLeavesPosition) {
    const uint8_t bytes[5] = {0xAB, 0xCD, 0x01, 0x02, 0x03};
    CByteReader reader(bytes, sizeof bytes);
    uint16_t first = 0;
    ASSERT_TRUE(reader.ReadNumber(&first));
    EXPECT_EQ(first, 0xABCD);
    uint32_t tooWide = 0;
    // Three bytes are left and four are asked for; the position must stay at 2, not move to the
    // end.
    EXPECT_FALSE(reader.ReadNumber(&tooWide));
    EXPECT_EQ(reader.Position(), 2u);
    EXPECT_FALSE(reader.Seek(6));
    EXPECT_EQ(reader.Remaining(), 3u);
}

TEST(ByteReaderTest, RangeInsideNeverWraps) {
    EXPECT_TRUE(IsRangeInside(0, 10, 10));
    // An empty range may start right at the end, but not one past it.
    EXPECT_TRUE(IsRangeInside(10, 0, 10));
    EXPECT_FALSE(IsRangeInside(11, 0, 10));
    // 4 plus this length wraps to 3 in 64 bits, which would look like an end inside the 10 bytes.
    EXPECT_FALSE(IsRangeInside(4, 0xFFFFFFFFFFFFFFFFull, 10));
    EXPECT_FALSE(IsRangeInside(0xFFFFFFFFu, 2, 0x100000000ull));
}

}  // namespace tovrel
