/*
 * Files the copyable 8-byte runs of the old table under their hashes and answers which of its
 * bytes a copy may read. The constructor first puts the frozen ranges in order, then indexes the
 * gaps between them, so a run that touches a frozen byte is never filed. The position queries
 * binary search the same ranges and rely on them being disjoint.
 */
#include "tools/patchmaker/difference/SourceIndex.h"

#include <algorithm>

namespace tovrel {

namespace {

// Buckets: about one per indexed position, between 2^12 and 2^23.
unsigned BucketBitsFor(size_t size) {
    // A table of 1 MiB has 262,144 indexed positions and so gets 18 bits.
    unsigned bits = 12;
    while (bits < 23 && (size_t{1} << bits) < size / CSourceIndex::kIndexStep) ++bits;
    return bits;
}

// Buckets are looked up this many indexed positions ahead of their use, so that their cache
// lines arrive in time.
constexpr uint32_t kPrefetchDistance = 16;

}  // namespace

CSourceIndex::CSourceIndex(std::span<const uint8_t> source, const std::vector<ByteRange>& frozen)
    : source_(source), bucketBits_(BucketBitsFor(source.size())) {
    // Must come before the loop below, which takes each gap to reach from the end of one range to
    // the offset of the next.
    NormaliseFrozen(frozen);
    heads_.assign(size_t{1} << bucketBits_, kNoPosition);
    chain_.assign(source.size() / kIndexStep + 1, kNoPosition);
    uint32_t runStart = 0;
    for (const ByteRange& range : frozen_) {
        IndexRun(runStart, range.offset);
        runStart = static_cast<uint32_t>(range.End());
    }
    IndexRun(runStart, static_cast<uint32_t>(source.size()));
}

void CSourceIndex::NormaliseFrozen(const std::vector<ByteRange>& frozen) {
    std::vector<ByteRange> sorted;
    for (ByteRange range : frozen) {
        if (range.length == 0 || range.offset >= source_.size()) continue;
        range.length =
            static_cast<uint32_t>(std::min<uint64_t>(range.length, source_.size() - range.offset));
        sorted.push_back(range);
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const ByteRange& a, const ByteRange& b) { return a.offset < b.offset; });
    for (const ByteRange& range : sorted) {
        // Ranges that only touch merge too: 10 to 15 and 15 to 20 become 10 to 20. The maximum
        // keeps a range lying inside the last one from shortening it.
        if (!frozen_.empty() && frozen_.back().End() >= range.offset) {
            ByteRange& last = frozen_.back();
            last.length = static_cast<uint32_t>(std::max(last.End(), range.End()) - last.offset);
        } else {
            frozen_.push_back(range);
        }
    }
}

void CSourceIndex::IndexRun(uint32_t start, uint32_t end) {
    if (end < start || end - start < kSeedLength) return;
    const uint32_t last = end - static_cast<uint32_t>(kSeedLength);
    const uint32_t prefetchAhead = kPrefetchDistance * kIndexStep;
    // Rounds up to a multiple of the step, because chain_ is addressed by position / kIndexStep. A
    // run from 5 to 20 files 8 and 12, and the seed at 12 ends exactly at 20.
    for (uint32_t position = (start + kIndexStep - 1) / kIndexStep * kIndexStep; position <= last;
         position += kIndexStep) {
        // Keeps the seed that is read ahead inside the run.
        if (last - position >= prefetchAhead) {
            __builtin_prefetch(
                &heads_[Bucket(LoadSeed(source_.data() + position + prefetchAhead))]);
        }
        size_t bucket = Bucket(LoadSeed(source_.data() + position));
        chain_[position / kIndexStep] = heads_[bucket];
        heads_[bucket] = position;
    }
}

bool CSourceIndex::IsCopyable(uint64_t position) const {
    if (position >= source_.size()) return false;
    // Only the range before the first one starting past the position can hold it. With 10 to 15
    // frozen, 14 is refused and 15 is copyable.
    auto after = std::upper_bound(
        frozen_.begin(), frozen_.end(), position,
        [](uint64_t value, const ByteRange& range) { return value < range.offset; });
    return after == frozen_.begin() || std::prev(after)->End() <= position;
}

uint32_t CSourceIndex::CopyableEnd(uint32_t position) const {
    auto after = std::upper_bound(
        frozen_.begin(), frozen_.end(), position,
        [](uint32_t value, const ByteRange& range) { return value < range.offset; });
    return after == frozen_.end() ? static_cast<uint32_t>(source_.size()) : after->offset;
}

uint32_t CSourceIndex::CopyableStart(uint32_t position) const {
    auto after = std::upper_bound(
        frozen_.begin(), frozen_.end(), position,
        [](uint32_t value, const ByteRange& range) { return value < range.offset; });
    return after == frozen_.begin() ? 0 : static_cast<uint32_t>(std::prev(after)->End());
}

}  // namespace tovrel
