#pragma once
// A hash index over the old table for the match search: the run of kSeedLength bytes at every
// kIndexStep-th position is filed under its hash, so the runs of the new table can find where
// they occur in the old one. Any match of kSeedLength + kIndexStep - 1 bytes or more holds an
// indexed run; filing only every fourth run makes the index four times quicker to build,
// which is most of the time a large table takes. Some bytes of the old table may not be copied
// (they differ from one installed copy to the next); no indexed run and no match extension ever
// covers them.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "tools/patchmaker/difference/ByteRange.h"

namespace tovrel {

class CSourceIndex {
  public:
    // Bytes a seed run covers; matches shorter than this are found only by extension.
    static constexpr size_t kSeedLength = 8;
    static constexpr uint32_t kIndexStep = 4;
    // Most positions visited per seed: bounds the search in repetitive data.
    static constexpr size_t kMaxCandidates = 48;
    static constexpr uint32_t kNoPosition = UINT32_MAX;

    // Borrows `source`, which must outlive the index. `frozen` lists the ranges of `source`
    // that must never be copied, in any order, possibly overlapping or reaching past its end.
    CSourceIndex(std::span<const uint8_t> source, const std::vector<ByteRange>& frozen);
    CSourceIndex(const CSourceIndex&) = delete;
    CSourceIndex& operator=(const CSourceIndex&) = delete;

    std::span<const uint8_t> Source() const { return source_; }

    // The seed of the kSeedLength bytes at `bytes`.
    static uint64_t LoadSeed(const uint8_t* bytes) {
        uint64_t seed;
        std::memcpy(&seed, bytes, sizeof(seed));
        return seed;
    }

    // Calls visit(position) for up to kMaxCandidates indexed positions of the source whose
    // seed run hashes like `seed`, newest first, until visit answers false. The caller
    // compares bytes: positions may be hash collisions.
    template <typename Visitor>
    void VisitCandidates(uint64_t seed, Visitor&& visit) const {
        uint32_t position = heads_[Bucket(seed)];
        for (size_t visited = 0; position != kNoPosition && visited < kMaxCandidates; ++visited) {
            if (!visit(position)) return;
            position = chain_[position / kIndexStep];
        }
    }

    // True when the byte at `position` exists and may be copied.
    bool IsCopyable(uint64_t position) const;

    // For a copyable `position`: the end of the copyable run holding it (the first frozen
    // byte after it, or the source size).
    uint32_t CopyableEnd(uint32_t position) const;

    // For a copyable `position`: the start of the copyable run holding it.
    uint32_t CopyableStart(uint32_t position) const;

  private:
    size_t Bucket(uint64_t seed) const {
        return static_cast<size_t>((seed * 0x9E3779B97F4A7C15ull) >> (64 - bucketBits_));
    }
    // The frozen ranges sorted, merged and cut to the source.
    void NormaliseFrozen(const std::vector<ByteRange>& frozen);
    void IndexRun(uint32_t start, uint32_t end);

    std::span<const uint8_t> source_;
    std::vector<ByteRange> frozen_;  // sorted, disjoint, not touching, inside the source
    unsigned bucketBits_ = 0;
    std::vector<uint32_t> heads_;  // newest position per bucket
    std::vector<uint32_t> chain_;  // per indexed position: the next older one of its bucket
};

}  // namespace tovrel
