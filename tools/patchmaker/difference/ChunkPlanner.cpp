/*
 * Turns overlapping matches into the smallest sequence of copies and literal runs. PlanChunks
 * sorts the matches, EventPositions lists where they start and end, and CheapestSteps finds the
 * least cost of reaching each position in turn. PlanChunks then walks the steps back from the end
 * and adds the chunks in forward order.
 */
#include "tools/patchmaker/difference/ChunkPlanner.h"

#include <algorithm>

namespace tovrel {

namespace {

constexpr int32_t kLiteralStep = -1;

// How the cheapest way to a position arrives there: from position index `from`, by copying
// from match `match`, or by literal bytes when `match` is kLiteralStep.
struct Step {
    uint64_t cost = 0;
    uint32_t from = 0;
    int32_t match = kLiteralStep;
};

// Sorted and without duplicates, which the binary search in indexOf needs. An empty table leaves
// the single position 0 and so an empty plan.
std::vector<uint32_t> EventPositions(uint32_t targetLength, const std::vector<Match>& matches) {
    std::vector<uint32_t> positions{0, targetLength};
    positions.reserve(2 + 2 * matches.size());
    for (const Match& match : matches) {
        positions.push_back(match.dstOffset);
        positions.push_back(static_cast<uint32_t>(match.DstEnd()));
    }
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    return positions;
}

std::vector<Step> CheapestSteps(const std::vector<uint32_t>& positions,
                                const std::vector<Match>& matches) {
    auto indexOf = [&](uint32_t position) {
        return static_cast<uint32_t>(
            std::lower_bound(positions.begin(), positions.end(), position) - positions.begin());
    };
    std::vector<Step> steps(positions.size());
    // The literal run that would end cheapest: least cost[q] - position[q] so far.
    int64_t literalBase = 0;
    uint32_t literalFrom = 0;
    size_t firstCovering = 0;
    for (uint32_t p = 1; p < positions.size(); ++p) {
        const uint32_t x = positions[p];
        // A literal run from q to x costs cost[q] + x - position[q] + header, so the least cost[q]
        // - position[q] serves for every later x and no search back is needed.
        Step best{static_cast<uint64_t>(literalBase + x + int64_t{kInsertChunkHeaderSize}),
                  literalFrom, kLiteralStep};
        // Positions rise, so a match that ends before x cannot cover a later one. A match ending
        // exactly at x is kept, and the sort makes the first one left the earliest start.
        while (firstCovering < matches.size() && matches[firstCovering].DstEnd() < x) {
            ++firstCovering;
        }
        if (firstCovering < matches.size() && matches[firstCovering].dstOffset < x) {
            uint32_t from = indexOf(matches[firstCovering].dstOffset);
            uint64_t cost = steps[from].cost + kCopyChunkSize;
            // On a tie the copy wins over literal bytes.
            if (cost <= best.cost) best = {cost, from, static_cast<int32_t>(firstCovering)};
        }
        steps[p] = best;
        if (static_cast<int64_t>(best.cost) - x < literalBase) {
            literalBase = static_cast<int64_t>(best.cost) - x;
            literalFrom = p;
        }
    }
    return steps;
}

}  // namespace

CDifferenceBlock PlanChunks(uint32_t targetLength, std::vector<Match> matches) {
    std::stable_sort(matches.begin(), matches.end(),
                     [](const Match& a, const Match& b) { return a.dstOffset < b.dstOffset; });
    const std::vector<uint32_t> positions = EventPositions(targetLength, matches);
    const std::vector<Step> steps = CheapestSteps(positions, matches);

    std::vector<uint32_t> path;  // position indexes from the end back to 0
    // Ends at 0 because each step's `from` is a smaller index than its own.
    for (uint32_t p = static_cast<uint32_t>(positions.size()) - 1; p != 0; p = steps[p].from) {
        path.push_back(p);
    }
    CDifferenceBlock block;
    uint32_t start = 0;
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        const Step& step = steps[*it];
        const uint32_t end = positions[*it];
        if (step.match == kLiteralStep) {
            block.AddInsertChunk(start, end - start);
        } else {
            const Match& match = matches[static_cast<size_t>(step.match)];
            // The end may lie inside the match. Matches over 0 to 50 and 40 to 100 of a 100-byte
            // table give copies of 0 to 40 and 40 to 100.
            block.AddCopyChunk(match.srcOffset + (start - match.dstOffset), end - start, start);
        }
        start = end;
    }
    return block;
}

}  // namespace tovrel
