#pragma once
// Checks shared by the maker's tests: a difference block obeys the layout rules and rebuilds
// the new table, and no copy chunk reads a frozen byte of the old table.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "tools/patchmaker/difference/ByteRange.h"
#include "tools/patchmaker/difference/DifferenceBlock.h"

namespace tovrel {

// The table `block` builds from `oldTable`, its literals taken from `newTable`.
inline std::vector<uint8_t> RebuildTable(const CDifferenceBlock& block,
                                         std::span<const uint8_t> oldTable,
                                         std::span<const uint8_t> newTable) {
    std::vector<uint8_t> rebuilt(newTable.size(), 0);
    for (const CopyChunk& chunk : block.CopyChunks()) {
        std::copy_n(oldTable.begin() + chunk.srcOffset, chunk.length,
                    rebuilt.begin() + chunk.dstOffset);
    }
    for (const InsertChunk& chunk : block.InsertChunks()) {
        std::copy_n(newTable.begin() + chunk.dstOffset, chunk.length,
                    rebuilt.begin() + chunk.dstOffset);
    }
    return rebuilt;
}

// Both chunk lists sorted by dstOffset, together covering [0, newLength) exactly once, every
// copy reading inside the old table and outside every frozen range. Works on the maker's
// chunks and on the patch reader's (anything with srcOffset, length and dstOffset fields).
template <typename CopyChunks, typename InsertChunks>
void ExpectChunksWellFormed(const CopyChunks& copies, const InsertChunks& inserts,
                            uint64_t oldLength, uint64_t newLength,
                            const std::vector<ByteRange>& frozen = {}) {
    std::vector<int> coverage(newLength, 0);
    auto cover = [&](uint64_t dst, uint64_t length) {
        ASSERT_LE(dst + length, newLength);
        for (uint64_t i = dst; i < dst + length; ++i) ++coverage[i];
    };
    for (size_t i = 0; i < copies.size(); ++i) {
        const auto& chunk = copies[i];
        if (i > 0) {
            EXPECT_LT(copies[i - 1].dstOffset, chunk.dstOffset);
        }
        EXPECT_GT(chunk.length, 0u);
        EXPECT_LE(uint64_t{chunk.srcOffset} + chunk.length, oldLength);
        for (const ByteRange& range : frozen) {
            bool disjoint = uint64_t{chunk.srcOffset} + chunk.length <= range.offset ||
                            range.End() <= chunk.srcOffset;
            EXPECT_TRUE(disjoint) << "copy from " << chunk.srcOffset << " reads frozen bytes";
        }
        cover(chunk.dstOffset, chunk.length);
    }
    for (size_t i = 0; i < inserts.size(); ++i) {
        const auto& chunk = inserts[i];
        if (i > 0) {
            EXPECT_LT(inserts[i - 1].dstOffset, chunk.dstOffset);
        }
        EXPECT_GT(chunk.length, 0u);
        cover(chunk.dstOffset, chunk.length);
    }
    EXPECT_TRUE(std::all_of(coverage.begin(), coverage.end(), [](int n) { return n == 1; }))
        << "some byte is covered never or twice";
}

inline void ExpectWellFormed(const CDifferenceBlock& block, uint64_t oldLength, uint64_t newLength,
                             const std::vector<ByteRange>& frozen = {}) {
    ExpectChunksWellFormed(block.CopyChunks(), block.InsertChunks(), oldLength, newLength, frozen);
}

}  // namespace tovrel
