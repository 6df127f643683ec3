/*
 * Compares two files run by run between the skipped ranges. The constructor sorts and merges those
 * ranges once, so that each call of Differs can find its first relevant range by binary search and
 * then walk forward.
 */
#include "tools/patchmaker/checks/MaskedComparison.h"

#include <algorithm>

namespace tovrel {

namespace {

uint64_t EndOf(const FileRange& range) {
    return range.offset + range.length;
}

}  // namespace

CMaskedComparison::CMaskedComparison(std::span<const uint8_t> a, std::span<const uint8_t> b,
                                     std::vector<FileRange> skipped)
    : a_(a), b_(b) {
    std::erase_if(skipped, [](const FileRange& range) { return range.length == 0; });
    std::sort(skipped.begin(), skipped.end(),
              [](const FileRange& x, const FileRange& y) { return x.offset < y.offset; });
    for (const FileRange& range : skipped) {
        // Ranges that overlap or just touch are joined: offset 10 length 5 and offset 15 length 3
        // become offset 10 length 8. Merging also makes the ends ascend, which the binary search
        // in Differs relies on; sorting by offset alone would not, since a long range can enclose
        // a later one.
        if (!skipped_.empty() && EndOf(skipped_.back()) >= range.offset) {
            FileRange& last = skipped_.back();
            last.length = std::max(EndOf(last), EndOf(range)) - last.offset;
        } else {
            skipped_.push_back(range);
        }
    }
}

bool CMaskedComparison::Differs(uint64_t from, uint64_t length) const {
    // Clamped to the file, so a `from` at or past the end compares nothing and answers false.
    const uint64_t end = std::min<uint64_t>(from + length, a_.size());
    // The first skipped range that ends after `from`; the compared runs lie between the ranges.
    auto skip = std::upper_bound(
        skipped_.begin(), skipped_.end(), from,
        [](uint64_t position, const FileRange& range) { return position < EndOf(range); });
    // With 10 to 18 skipped, a call for 12 to 22 has an empty first run, jumps to 18, then
    // compares 18 to 22 as the last run.
    for (uint64_t at = from; at < end; ++skip) {
        const uint64_t runEnd = skip == skipped_.end() ? end : std::min(end, skip->offset);
        if (at < runEnd && !std::equal(a_.begin() + static_cast<std::ptrdiff_t>(at),
                                       a_.begin() + static_cast<std::ptrdiff_t>(runEnd),
                                       b_.begin() + static_cast<std::ptrdiff_t>(at))) {
            return true;
        }
        if (skip == skipped_.end()) break;
        at = std::max(at, EndOf(*skip));
    }
    return false;
}

}  // namespace tovrel
