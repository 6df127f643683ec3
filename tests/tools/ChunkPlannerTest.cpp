#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "tests/tools/BlockChecks.h"
#include "tools/patchmaker/difference/ChunkPlanner.h"

namespace tovrel {

namespace {

// The least block size over every split of the table into literal runs and copies of parts of
// the matches, by a plain dynamic program over every byte position and every way to reach it.
uint64_t ReferenceLeastSize(uint32_t length, const std::vector<Match>& matches) {
    constexpr uint64_t kNone = std::numeric_limits<uint64_t>::max() / 2;
    // endsWithCopy[x], endsWithLiteral[x]: least cost of the first x bytes.
    std::vector<uint64_t> endsWithCopy(length + 1, kNone), endsWithLiteral(length + 1, kNone);
    endsWithCopy[0] = 0;
    for (uint32_t x = 0; x < length; ++x) {
        uint64_t here = std::min(endsWithCopy[x], endsWithLiteral[x]);
        endsWithLiteral[x + 1] = std::min({endsWithLiteral[x + 1], endsWithLiteral[x] + 1,
                                           endsWithCopy[x] + kInsertChunkHeaderSize + 1});
        for (const Match& match : matches) {
            if (match.dstOffset > x || match.DstEnd() <= x) continue;
            for (uint64_t end = x + 1; end <= match.DstEnd(); ++end) {
                endsWithCopy[end] = std::min(endsWithCopy[end], here + kCopyChunkSize);
            }
        }
    }
    return kBlockCountsSize + std::min(endsWithCopy[length], endsWithLiteral[length]);
}

TEST(ChunkPlannerTest, MatchesTheExhaustiveOptimumOnRandomMatchSets) {
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        auto below = [&](uint32_t bound) { return static_cast<uint32_t>(random() % bound); };
        const uint32_t length = 1 + below(120);
        std::vector<Match> matches;
        // Each match on a diagonal of its own, as the scanner's maximal matches are.
        for (uint32_t count = below(9); count > 0; --count) {
            uint32_t dst = below(length);
            uint32_t matchLength = 1 + below(length - dst);
            matches.push_back({dst, count * 200 + dst, matchLength});
        }
        CDifferenceBlock block = PlanChunks(length, matches);
        ExpectWellFormed(block, 2000, length);
        EXPECT_EQ(block.EncodedSize(), ReferenceLeastSize(length, matches));
        // Every copy chunk is a part of one match, read at that match's diagonal.
        for (const CopyChunk& chunk : block.CopyChunks()) {
            bool inside = std::any_of(matches.begin(), matches.end(), [&](const Match& m) {
                return m.dstOffset <= chunk.dstOffset &&
                       chunk.dstOffset + chunk.length <= m.DstEnd() &&
                       int64_t{m.srcOffset} - m.dstOffset ==
                           int64_t{chunk.srcOffset} - chunk.dstOffset;
            });
            EXPECT_TRUE(inside) << "copy at " << chunk.dstOffset;
        }
    }
}

}  // namespace

}  // namespace tovrel
