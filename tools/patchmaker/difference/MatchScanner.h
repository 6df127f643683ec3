#pragma once
// Finds runs of the new table that occur in the old table. The scan looks for the longest
// match at each position not yet covered: first on the diagonals of the latest matches (an
// edit usually leaves the bytes after it where they were, or shifted as before), then among
// the old positions that share the position's seed. Each match found is stretched backwards
// as far as the bytes agree, so a match that starts inside an earlier one is not lost.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "tools/patchmaker/difference/SourceIndex.h"

namespace tovrel {

// new[dstOffset, dstOffset + length) equals old[srcOffset, srcOffset + length).
struct Match {
    uint32_t dstOffset = 0;
    uint32_t srcOffset = 0;
    uint32_t length = 0;

    uint64_t DstEnd() const { return uint64_t{dstOffset} + length; }
};

class CMatchScanner {
  public:
    // The shortest match worth keeping: a copy chunk of 4 bytes costs as much as the literal
    // bytes and insert chunk it would replace.
    static constexpr uint32_t kMinMatchLength = 5;
    // A candidate this long ends the search at a position.
    static constexpr uint32_t kLongEnough = 4096;
    // How far back a match may be stretched.
    static constexpr uint32_t kMaxStretchBack = 1u << 16;
    // Through a run of new bytes with no match, the search looks at every position for the
    // first kMissesPerStep positions, then at every second one, and so on up to every
    // kMaxStep-th, so a table unlike the old one costs little time. Stretching back restores
    // the start of a match found late; a match must pass a few looked-at positions to be
    // found, and inside literal bytes only a match of 21 bytes or more makes a block smaller.
    // kMaxStep is odd so that the looked-at positions meet every alignment of the index.
    static constexpr uint32_t kMissesPerStep = 32;
    static constexpr uint32_t kMaxStep = 7;

    // Borrows both; they must outlive the scanner.
    CMatchScanner(const CSourceIndex& index, std::span<const uint8_t> target);

    // The matches found, in the order they were found (by the position that found them).
    std::vector<Match> FindMatches();

  private:
    Match BestMatchAt(uint32_t position) const;
    uint32_t ForwardLength(uint32_t dst, uint32_t src) const;
    uint32_t BackwardLength(uint32_t dst, uint32_t src) const;
    void RememberDiagonal(const Match& match);

    const CSourceIndex& index_;
    std::span<const uint8_t> source_;
    std::span<const uint8_t> target_;
    // src - dst of the latest matches, newest first; at the start the diagonal of bytes that
    // stayed where they were.
    std::array<int64_t, 4> diagonals_{};
    size_t diagonalCount_ = 1;
};

}  // namespace tovrel
