/*
 * Scans the new table from front to back for runs that also occur in the source. FindMatches asks
 * BestMatchAt for the longest match at a position, stretches it backwards and remembers its
 * diagonal, the source offset minus the target offset, which later positions try first. Matches
 * may overlap one another.
 */
#include "tools/patchmaker/difference/MatchScanner.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace tovrel {

namespace {

// Length of the common prefix of a and b, at most `limit` bytes.
uint32_t CommonPrefix(const uint8_t* a, const uint8_t* b, uint32_t limit) {
    uint32_t length = 0;
    while (limit - length >= 8) {
        uint64_t x, y;
        std::memcpy(&x, a + length, 8);
        std::memcpy(&y, b + length, 8);
        if (x != y) {
            // Little-endian load: the first differing byte holds the lowest differing bit.
            if constexpr (std::endian::native == std::endian::little) {
                // If the first two bytes agree and the third differs, the lowest set bit is one of
                // 16 to 23, and dividing by 8 gives 2.
                return length + static_cast<uint32_t>(std::countr_zero(x ^ y) / 8);
            }
            // On other byte orders the byte loop below finds the exact place within these eight
            // bytes.
            break;
        }
        length += 8;
    }
    while (length < limit && a[length] == b[length]) ++length;
    return length;
}

}  // namespace

CMatchScanner::CMatchScanner(const CSourceIndex& index, std::span<const uint8_t> target)
    : index_(index), source_(index.Source()), target_(target) {}

std::vector<Match> CMatchScanner::FindMatches() {
    std::vector<Match> matches;
    const uint64_t size = target_.size();
    uint64_t position = 0;
    uint32_t misses = 0;
    while (position < size) {
        Match match = BestMatchAt(static_cast<uint32_t>(position));
        if (match.length < kMinMatchLength) {
            // The step grows with the run of misses, up to kMaxStep, so long stretches without a
            // match pass quickly.
            position += std::min(1 + misses / kMissesPerStep, kMaxStep);
            ++misses;
            continue;
        }
        misses = 0;
        // Recovers matching bytes in front of the position, including those that larger steps
        // jumped over.
        uint32_t back = BackwardLength(match.dstOffset, match.srcOffset);
        position = match.DstEnd();
        match.dstOffset -= back;
        match.srcOffset -= back;
        match.length += back;
        matches.push_back(match);
        RememberDiagonal(match);
    }
    return matches;
}

Match CMatchScanner::BestMatchAt(uint32_t position) const {
    Match best{position, 0, 0};
    auto consider = [&](uint32_t src) {
        uint32_t length = ForwardLength(position, src);
        // Strictly longer, so on a tie the earlier candidate stays, and diagonals come before
        // index candidates.
        if (length > best.length) best = {position, src, length};
        return best.length < kLongEnough;
    };
    for (size_t i = 0; i < diagonalCount_; ++i) {
        // With a match from source 130 to target 100 the diagonal is 30, so position 200 tries
        // source 230. The result can be negative, hence the signed type.
        int64_t src = int64_t{position} + diagonals_[i];
        if (src >= 0 && index_.IsCopyable(static_cast<uint64_t>(src)) &&
            !consider(static_cast<uint32_t>(src))) {
            return best;
        }
    }
    if (target_.size() - position >= CSourceIndex::kSeedLength) {
        uint64_t seed = CSourceIndex::LoadSeed(target_.data() + position);
        index_.VisitCandidates(seed, [&](uint32_t src) {
            // A candidate may hold other bytes than the seed; it is skipped and the visit goes on.
            if (CSourceIndex::LoadSeed(source_.data() + src) != seed) return true;
            return consider(src);
        });
    }
    return best;
}

// Bytes from (dst, src) on that agree, up to the end of the target or of src's copyable run.
uint32_t CMatchScanner::ForwardLength(uint32_t dst, uint32_t src) const {
    uint64_t limit = std::min<uint64_t>(target_.size() - dst, index_.CopyableEnd(src) - src);
    return CommonPrefix(target_.data() + dst, source_.data() + src, static_cast<uint32_t>(limit));
}

// Bytes before (dst, src) that agree, within src's copyable run and kMaxStretchBack.
uint32_t CMatchScanner::BackwardLength(uint32_t dst, uint32_t src) const {
    // Stops at the target's start, at the start of the source's copyable run, or at
    // kMaxStretchBack.
    uint32_t limit = std::min({dst, src - index_.CopyableStart(src), kMaxStretchBack});
    uint32_t length = 0;
    while (length < limit && target_[dst - length - 1] == source_[src - length - 1]) ++length;
    return length;
}

void CMatchScanner::RememberDiagonal(const Match& match) {
    int64_t diagonal = int64_t{match.srcOffset} - int64_t{match.dstOffset};
    auto end = diagonals_.begin() + static_cast<std::ptrdiff_t>(diagonalCount_);
    auto found = std::find(diagonals_.begin(), end, diagonal);
    if (found == end) {
        // A new diagonal takes a fresh slot while there is one, and otherwise the last slot, the
        // one used least recently.
        if (diagonalCount_ < diagonals_.size()) ++diagonalCount_;
        found = diagonals_.begin() + static_cast<std::ptrdiff_t>(diagonalCount_) - 1;
    }
    // Moves the slot to the front and shifts those before it back by one: 5, 9, 2 with 2 found
    // becomes 2, 5, 9.
    std::rotate(diagonals_.begin(), found, found + 1);
    *diagonals_.begin() = diagonal;
}

}  // namespace tovrel
